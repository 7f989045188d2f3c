#include "ads/Vorn_OfferWall.h"

#include "ads/MyAdsManager.h"
#include "ads/Vorn_AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace pz {

void Vorn_OfferWall::Start() {
    SetupOfferWalls();
    DisableOfferWalls();
    StartCoroutine(CheckRewardedVideo());
}

void Vorn_OfferWall::OnEnable() {
    // Only the video this wall asked for pays here.
    if (MyAdsManager* m = MyAdsManager::Instance()) {
        rewardSource_ = m;
        rewardToken_ = m->onRewardedVideoAdCompletedEvent.Add([this] {
            if (!awaitingReward_) return;
            awaitingReward_ = false;
            RewardedVideoCompleted();
        });
    }
}

void Vorn_OfferWall::OnDisable() {
    if (MyAdsManager* m = rewardSource_.get()) m->onRewardedVideoAdCompletedEvent.Remove(rewardToken_);
    rewardSource_ = nullptr;
}

void Vorn_OfferWall::SetupOfferWalls() {
    for (size_t i = 0; i < videosProperties.size(); ++i)
        if (Button* b = videosProperties[i].AdVideoBtn.get())
            b->AddListener([this, i] { ShowRewardedVideo(int32_t(i)); });
}

void Vorn_OfferWall::ShowRewardedVideo(int32_t _Index) {
    rewardIndex = _Index;
    awaitingReward_ = true;
    Vorn_AdsManager::ShowRewardedVideo(0, "Rewarded Video");
}

void Vorn_OfferWall::RewardedVideoCompleted() {
    if (rewardIndex >= 0 && size_t(rewardIndex) < videosProperties.size()) {
        switch (videosProperties[size_t(rewardIndex)].rewardType) {
            case Rewarded_Videos_Properties::RewardType::skipLevel:
                Debug::Log("Skip Level");
                break;
            case Rewarded_Videos_Properties::RewardType::revivePlayer:
                Debug::Log("Revive Player");
                break;
            case Rewarded_Videos_Properties::RewardType::coinsBoost:
                if (coinsBoost) coinsBoost();
                break;
        }
    }
    taken_ = true;
    DisableOfferWalls();
}

void Vorn_OfferWall::ShowOffers(bool on) {
    for (auto& offer : videosProperties) {
        if (GameObject* panel = offer.rewardPanel.get())
            panel->SetActive(on);
        else if (Button* b = offer.AdVideoBtn.get())
            b->gameObject().SetActive(on);
    }
}

void Vorn_OfferWall::DisableOfferWalls() { ShowOffers(false); }
void Vorn_OfferWall::EnableOfferWalls() { ShowOffers(true); }

Routine Vorn_OfferWall::CheckRewardedVideo() {
    // The offers follow the video's readiness (real time: the end panels
    // stand with the game clock stopped); only a change moves them.
    bool shown = false;
    while (!taken_) {
        MyAdsManager* m = MyAdsManager::Instance();
        bool ready = m && m->isRewardedAvailable();
        if (ready != shown) {
            shown = ready;
            ShowOffers(ready);
        }
        co_await Wait::RealSeconds(0.5);
    }
}

}  // namespace pz
