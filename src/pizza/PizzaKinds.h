#pragma once
#include <string>

namespace pz {

// The look of one pizza kind across the chain, so the same kind looks the
// same in the menu, at the cutter, on the stove, in the oven and on the tray.
// Names are asset names for Sprite ("art/pizza_margherita_baked").
struct PizzaKindArt {
    const char* name;     // shown to the player
    const char* id;       // picture-name part: "margherita"
    std::string cutShape() const;  // raw dough cut to the kind's shape
    std::string sauce() const;     // the sauce layer in the same shape
    std::string baked() const;     // the baked pizza, toppings on
    std::string crust() const;     // the cut dough baked golden, nothing on it
    std::string tray() const;      // the baked pizza served on its tray
    std::string menu() const;      // the preview of the chosen kind (the baked pizza)
    std::string card() const;      // the selection card with the pizza on it
};

class PizzaKinds {
public:
    static int count();
    // The kind at `index`; an index outside the list is logged (with `who`
    // asking) and answers kind 0, so a station never draws nothing.
    static const PizzaKindArt& At(int index, const std::string& who);
    // The kind GameManager.pizzaIndex chose, guarded the same way.
    static const PizzaKindArt& Chosen(const std::string& who);
    static bool IsValid(int index) { return index >= 0 && index < count(); }
};

}  // namespace pz
