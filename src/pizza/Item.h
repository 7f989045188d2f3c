#pragma once
#include <cstdint>

#include "pizza/ItemType.h"
#include "platform/core/Component.h"

namespace pz {

// A collectable shelf item of the grocery shop.
class Item : public Component {
public:
    ItemType itemType = ItemType::Grocery;
    int32_t itemIndex = 0;  // held for the scene; not read
    int32_t itemPrice = 0;  // held for the scene; nothing is charged
};

}  // namespace pz
