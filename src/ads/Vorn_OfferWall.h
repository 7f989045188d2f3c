#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "ads/MyAdsManager.h"
#include "ads/Rewarded_Videos_Properties.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace pz {

// Rewarded-video offers of a level-play screen. Choosing one records it and
// asks the ads facade for a video; the ad manager's reward for that video
// applies the recorded offer (RewardedVideoCompleted). The offers are hidden
// at the first frame; they show while a video is ready to be watched, and an
// offer taken stays gone for the rest of the level. What a coins boost pays
// is the level play's business: the scene wires coinsBoost to it.
class Vorn_OfferWall : public Component {
public:
    enum class RewardType : int32_t { coinsBoost = 0, revivePlayer = 1, skipLevel = 2 };

    std::vector<Rewarded_Videos_Properties> videosProperties;
    int32_t rewardIndex = 0;
    std::function<void()> coinsBoost;  // unset: a coins boost pays nothing

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetupOfferWalls();
    void ShowRewardedVideo(int32_t _Index);
    void RewardedVideoCompleted();
    void DisableOfferWalls();
    void EnableOfferWalls();

private:
    void ShowOffers(bool on);
    Routine CheckRewardedVideo();

    Ref<MyAdsManager> rewardSource_;
    unsigned long long rewardToken_ = 0;
    bool awaitingReward_ = false;
    bool taken_ = false;
};

}  // namespace pz
