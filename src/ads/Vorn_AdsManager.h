#pragma once
#include <cstdint>
#include <string>

namespace pz {

// The static facade scenes call for ads: finds the manager, honours the
// player's remove-ads flag and forwards. Only ShowInterstitial has an effect;
// rewarded videos go to MyAdsManager directly and banners stay inside it.
class Vorn_AdsManager {
public:
    static void ShowInterstitial();
    static void ShowRewardedVideo(int32_t sequenceID, const std::string& SceneName);
    static void ShowBanner(int32_t sequenceID, const std::string& SceneName);
    static void HideBanner();
    static void RemoveAdvertisements();
};

}  // namespace pz
