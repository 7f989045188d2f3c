#pragma once
#include <vector>

#include "pizza/ItemValues.h"
#include "platform/core/Component.h"

namespace pz {

// The unlock descriptions of the selection's kinds, as configuration only.
class ItemList : public Component {
public:
    std::vector<ItemValues> itemValues;
};

}  // namespace pz
