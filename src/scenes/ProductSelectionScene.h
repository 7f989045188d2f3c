#pragma once

namespace pz {

// "ProductSelection", the grocery shop: four groceries and six vegetables on
// the shelves to drag into the basket, the checkout counter with its barcode
// machine, buy button and bag, the list on the wall, the next button.
void BuildProductSelectionScene();

// The shop is laid out in scene units of 72 canvas pixels (a camera of
// half-height 5), the scale the checkout's speeds are given in.
inline constexpr float kShopPixelsPerUnit = 72;

}  // namespace pz
