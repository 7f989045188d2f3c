/*
 * Links each offer's button to the offer's position in videosProperties and keeps the chosen
 * position until the video is reported complete. Completion pays by the reward type found there
 * and then hides all offers, even when nothing was paid.
 */
#include "ads/Vorn_OfferWall.h"

#include "ads/Vorn_AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace pz {

void Vorn_OfferWall::Start() {
    SetupOfferWalls();
    DisableOfferWalls();
    StartCoroutine(CheckRewardedVideo());
}

void Vorn_OfferWall::SetupOfferWalls() {
    // The listener captures the index, not the offer, so the list must keep its order after
    // Start().
    for (size_t i = 0; i < videosProperties.size(); ++i)
        if (Button* b = videosProperties[i].AdVideoBtn.get())
            b->AddListener([this, i] { ShowRewardedVideo(int32_t(i)); });
}

void Vorn_OfferWall::ShowRewardedVideo(int32_t _Index) {
    rewardIndex = _Index;
    Vorn_AdsManager::ShowRewardedVideo(0, "Rewarded Video");
}

void Vorn_OfferWall::RewardedVideoCompleted() {
    // The index is public and the list may be empty, so it is checked before use.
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
    DisableOfferWalls();
}

void Vorn_OfferWall::ShowOffers(bool on) {
    for (auto& offer : videosProperties) {
        // The panel takes precedence; the button is switched by itself only where no panel is set.
        if (GameObject* panel = offer.rewardPanel.get())
            panel->SetActive(on);
        else if (Button* b = offer.AdVideoBtn.get())
            b->gameObject().SetActive(on);
    }
}

void Vorn_OfferWall::DisableOfferWalls() { ShowOffers(false); }
void Vorn_OfferWall::EnableOfferWalls() { ShowOffers(true); }

Routine Vorn_OfferWall::CheckRewardedVideo() { co_await Wait::RealSeconds(2); }

}  // namespace pz
