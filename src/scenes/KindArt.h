#pragma once
#include <vector>

#include "platform/Rendering.h"

// The per-kind pictures the stations show, one entry per pizza kind in kind order.
namespace pz::kind_art {

std::vector<Sprite> Cutters();
std::vector<Sprite> CutDough();
std::vector<Sprite> Sauces();
std::vector<Sprite> Baked();
std::vector<Sprite> Trays();
// The kind being made, kept within the drawn kinds.
int Current();

}  // namespace pz::kind_art
