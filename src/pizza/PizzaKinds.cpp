#include "pizza/PizzaKinds.h"

#include "platform/core/Log.h"
#include "state/GameManager.h"

namespace pz {

namespace {

// In the order of the selection's kind buttons and of SaveData.pizzaProps.
const PizzaKindArt kKinds[] = {
    {"Margherita", "margherita"},  // round, tomato, basil
    {"Pepperoni", "pepperoni"},    // square, tomato, salami
    {"Veggie", "veggie"},          // heart, tomato, peppers, olives
    {"Cheese", "cheese"},           // star, white sauce
    {"Mushroom", "mushroom"},      // flower, tomato, mushrooms
    {"Hawaiian", "hawaiian"},      // hexagon, tomato, pineapple
};

std::string Art(const char* id, const char* part) { return std::string("art/pizza_") + id + "_" + part; }

}  // namespace

std::string PizzaKindArt::cutShape() const { return Art(id, "dough"); }
std::string PizzaKindArt::sauce() const { return Art(id, "sauce"); }
std::string PizzaKindArt::baked() const { return Art(id, "baked"); }
std::string PizzaKindArt::crust() const { return Art(id, "crust"); }
std::string PizzaKindArt::tray() const { return Art(id, "tray"); }
std::string PizzaKindArt::menu() const { return Art(id, "baked"); }
std::string PizzaKindArt::card() const { return Art(id, "card"); }

int PizzaKinds::count() { return int(sizeof(kKinds) / sizeof(kKinds[0])); }

const PizzaKindArt& PizzaKinds::At(int index, const std::string& who) {
    if (IsValid(index)) return kKinds[index];
    Debug::LogWarning(who + ": pizza kind " + std::to_string(index) + " is not one of the " +
                      std::to_string(count()) + " kinds; showing " + kKinds[0].name);
    return kKinds[0];
}

const PizzaKindArt& PizzaKinds::Chosen(const std::string& who) {
    return At(GameManager::Instance().pizzaIndex, who);
}

}  // namespace pz
