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
    if (!SaveData::Instance().RemoveAds) manager->ShowInterstitialAds();
}

void Vorn_AdsManager::ShowRewardedVideo(int32_t, const std::string& SceneName) {
    MyAdsManager* manager = MyAdsManager::Instance();
    if (!manager) {
        Debug::LogWarning("MyAdsManager Instance Not Found !");
        return;
    }
    // A rewarded video is asked for by the child, so it plays with ads removed too.
    if (manager->isRewardedAvailable()) manager->ShowRewardedVideos();
    else Debug::Log("Vorn_AdsManager: no rewarded video ready for " + SceneName + "; nothing shown");
}
void Vorn_AdsManager::ShowBanner(int32_t, const std::string&) {}
void Vorn_AdsManager::HideBanner() {}
void Vorn_AdsManager::RemoveAdvertisements() {}

}  // namespace pz
