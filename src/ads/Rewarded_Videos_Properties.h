#pragma once
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/scene/UI.h"

namespace pz {

// One offer of the offer wall: the reward it promises, its panel and its
// video button (either may be unset).
struct Rewarded_Videos_Properties {
    enum class RewardType : int32_t { coinsBoost = 0, revivePlayer = 1, skipLevel = 2 };

    RewardType rewardType = RewardType::coinsBoost;
    Ref<GameObject> rewardPanel;
    Ref<Button> AdVideoBtn;
};

}  // namespace pz
