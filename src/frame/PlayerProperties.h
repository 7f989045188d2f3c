#pragma once
#include <cstdint>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace pz {

// One character as configured in player selection.
struct PlayerProperties {
    enum class UnlockType : int32_t { none, withCoins };

    std::string playerName;
    int32_t playerHealth = 0;  // 0..100
    int32_t playerDamage = 0;
    int32_t playerRange = 0;
    Ref<GameObject> playerObject;  // may be absent
    bool isLocked = false;
    UnlockType unlockType = UnlockType::none;
    int32_t unlockCoins = 0;
    bool updateNow = false;  // copy name and stats over the stored record at start
};

}  // namespace pz
