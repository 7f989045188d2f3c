#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "ads/Rewarded_Videos_Properties.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace pz {

// Rewarded-video offers of a level-play screen. Choosing one records it and
// asks the ads facade for a video; RewardedVideoCompleted() applies the
// recorded offer. The offers are hidden at the first frame and only
// EnableOfferWalls() shows them again. What a coins boost pays is the
// level play's business: the scene wires coinsBoost to it.
class Vorn_OfferWall : public Component {
public:
    enum class RewardType : int32_t { coinsBoost = 0, revivePlayer = 1, skipLevel = 2 };

    std::vector<Rewarded_Videos_Properties> videosProperties;
    int32_t rewardIndex = 0;
    std::function<void()> coinsBoost;  // unset: a coins boost pays nothing

    void Start() override;

    void SetupOfferWalls();
    void ShowRewardedVideo(int32_t _Index);
    void RewardedVideoCompleted();
    void DisableOfferWalls();
    void EnableOfferWalls();

private:
    void ShowOffers(bool on);
    Routine CheckRewardedVideo();
};

}  // namespace pz
