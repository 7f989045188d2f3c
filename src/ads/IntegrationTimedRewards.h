#pragma once
#include <cstdint>

#include "platform/core/Component.h"

namespace pz {

// Counts every prize claimed from the platform's timed rewards into the
// stored setting settings_keys::kReward, while this component is enabled.
class IntegrationTimedRewards : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnClaimPrizeTimedRewards(int32_t index);

private:
    int token_ = 0;  // 0: not subscribed
};

}  // namespace pz
