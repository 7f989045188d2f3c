#pragma once
#include <cstdint>

#include "platform/core/Object.h"
#include "platform/scene/UI.h"

namespace pz {

// A special level's card. Its first child is the lock overlay; the overlay's
// first child is the coin tag, whose first child is the price label.
struct SpecialLevelProperties {
    enum class UnlockType : int32_t { none, withCoins };

    Ref<Button> gamelLevel;
    bool isLocked = true;
    UnlockType unlockType = UnlockType::none;
    int32_t unlockCoins = 0;
};

}  // namespace pz
