/*
 * Passes a scene's wish for an interstitial on to the live manager, which then applies its own
 * time cap and picks the network.
 */
#include "ads/Vorn_AdsManager.h"

#include "ads/MyAdsManager.h"
#include "platform/core/Log.h"
#include "state/SaveData.h"

namespace pz {

void Vorn_AdsManager::ShowInterstitial() {
    MyAdsManager* manager = MyAdsManager::Instance();
    if (!manager) {
        Debug::LogWarning("MyAdsManager Instance Not Found !");
        return;
    }
    // Read on every call, so removing ads takes effect from the next request.
    if (!SaveData::Instance().RemoveAds) manager->ShowInterstitialAds();
}

void Vorn_AdsManager::ShowRewardedVideo(int32_t, const std::string&) {}
void Vorn_AdsManager::ShowBanner(int32_t, const std::string&) {}
void Vorn_AdsManager::HideBanner() {}
void Vorn_AdsManager::RemoveAdvertisements() {}

}  // namespace pz
