#pragma once

// Tags and animation states the pizza chain's scenes and components share,
// written once (the spelling is the game's own).
namespace pz::pizza_tags {

// Drop targets of drag and drop.
inline constexpr const char* kBasket = "Baskit";
inline constexpr const char* kBowl = "Bowl";
inline constexpr const char* kDough = "Dough";
inline constexpr const char* kDoughLayer = "DoughLayer";
inline constexpr const char* kPan = "Pan";
inline constexpr const char* kSauceLayer = "SauseLayer";
// The cooking station's spoon, the one item that spreads the sauce.
inline constexpr const char* kSpoon = "Spoon";

}  // namespace pz::pizza_tags

namespace pz::pizza_states {

// The grocery shop's barcode machine scanning one item.
inline constexpr const char* kBarCodeMachine = "BarCodeMachine";

}  // namespace pz::pizza_states
