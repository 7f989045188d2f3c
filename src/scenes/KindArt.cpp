/*
 * Supplies the station pictures as lists of four sprites, one per pizza kind, and turns the game's
 * pizzaIndex into an index into them.
 */
#include "scenes/KindArt.h"

#include "state/GameManager.h"

namespace pz::kind_art {

namespace {
std::vector<Sprite> Same(const char* name) { return {name, name, name, name}; }
}  // namespace

std::vector<Sprite> Cutters() { return Same("art/placeholder"); }
std::vector<Sprite> CutDough() { return Same("art/dough_rolled"); }
std::vector<Sprite> Sauces() { return Same("art/pan_sauce_mixed"); }
std::vector<Sprite> Baked() { return Same("art/pizza_slice"); }
std::vector<Sprite> Trays() { return Same("art/bubble_plate"); }

int Current() {
    int k = GameManager::Instance().pizzaIndex;
    // An index of -1 or 4 gives kind 0, not the nearest kind.
    return k >= 0 && k < int(Cutters().size()) ? k : 0;
}

}  // namespace pz::kind_art
