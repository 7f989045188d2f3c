#pragma once
#include <cstdint>

#include "pizza/ItemInfo.h"
#include "platform/core/Object.h"

namespace pz {

// A kind's unlock description kept with the scene as configuration; the
// selection reads ItemInfo alone.
struct ItemValues {
    Ref<ItemInfo> itemInfo;
    bool isLocked = false;
    bool videoUnlock = false;
    bool coinsUnlock = false;
    int32_t requiredCoins = 0;
};

}  // namespace pz
