#pragma once
#include <string>

#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"

namespace pz {

// A coin-priced item of the store, shown as a card whose children "Name",
// "Price" and "Icon" hold two labels and an image.
struct VirtualItem {
    std::string Name;
    std::string ItemKey;
    int Price = 0;
    int AmountToGive = 0;
    Sprite Icon;
    Ref<Button> ItemButton;
};

}  // namespace pz
