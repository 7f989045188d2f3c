/*
 * Overlays one JSON section onto an ads manager that already holds its defaults: each setting is
 * read over the manager's current value, and the ad kind and the banner positions pass through
 * their names on the way.
 */
#include "ads/AdsManagerSettings.h"

#include "ads/MyAdsManager.h"
#include "platform/ads/AdsConfig.h"
#include "platform/core/Log.h"

namespace pz {

namespace {
void Unknown(const char* key) {
    Debug::LogWarning(std::string("Ads configuration: '") + key + "' has an unknown value; keeping its default");
}
}  // namespace

void ConfigureAdsManager(MyAdsManager& m, const Json& s) {
    // Starting from the name of the present value lets an absent key map back to that same value,
    // with no warning.
    std::string adsType = m.adsType == AdsType::LiveAds ? "LiveAds" : "TestAds";
    AdsConfig::Read(s, "adsType", adsType);
    if (adsType == "TestAds") m.adsType = AdsType::TestAds;
    else if (adsType == "LiveAds") m.adsType = AdsType::LiveAds;
    else Unknown("adsType");

    std::string position = admob::AdPositionName(m.AdmobBannerPosition);
    AdsConfig::Read(s, "AdmobBannerPosition", position);
    // The result goes straight into the manager's field, so a name that isn't known is only
    // reported here.
    if (!admob::AdPositionFromName(position, m.AdmobBannerPosition)) Unknown("AdmobBannerPosition");
    position = max::AdViewPositionName(m.applovinBannerPosition);
    AdsConfig::Read(s, "applovinBannerPosition", position);
    if (!max::AdViewPositionFromName(position, m.applovinBannerPosition)) Unknown("applovinBannerPosition");

    AdsConfig::Read(s, "AdmobBannerId", m.AdmobBannerId);
    AdsConfig::Read(s, "AdmobInterstitialID", m.AdmobInterstitialID);
    AdsConfig::Read(s, "AdmobRVId", m.AdmobRVId);
    AdsConfig::Read(s, "MaxSdkKey", m.MaxSdkKey);
    AdsConfig::Read(s, "BannerAdUnitId", m.BannerAdUnitId);
    AdsConfig::Read(s, "InterstitialAdUnitId", m.InterstitialAdUnitId);
    AdsConfig::Read(s, "RewardedAdUnitId", m.RewardedAdUnitId);
    AdsConfig::Read(s, "RewardedInterstitialAdUnitId", m.RewardedInterstitialAdUnitId);
    AdsConfig::Read(s, "MRecAdUnitId", m.MRecAdUnitId);
    AdsConfig::Read(s, "isDebugLog", m.isDebugLog);
    // The bounds are 0 and 86400 seconds, which is one day. At 0 there is no cap, since
    // insideFullScreenCap() needs a value above 0.
    AdsConfig::Read(s, "fullScreenAdCapSeconds", m.fullScreenAdCapSeconds, 0, 86400);
}

}  // namespace pz
