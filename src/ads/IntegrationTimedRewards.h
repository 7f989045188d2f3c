#pragma once
#include <cstdint>

#include "platform/core/Component.h"

namespace pz {

// Pays every prize claimed from the platform's timed rewards, while this
// component is enabled: a prize of kCoins goes into the child's coins and is
// saved at once; any other unit is counted into the stored setting
// settings_keys::kReward.
class IntegrationTimedRewards : public Component {
public:
    static constexpr const char* kCoins = "Coins";

    void OnEnable() override;
    void OnDisable() override;
    void OnClaimPrizeTimedRewards(int32_t index);

private:
    int token_ = 0;  // 0: not subscribed
};

}  // namespace pz
