#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "FakeAdNetworks.h"
#include "ads/MyAdsManager.h"
#include "platform/ads/AdNetworks.h"
#include "platform/scene/Audio.h"
#include "state/SaveData.h"
#include "support/HeadlessWorld.h"

namespace pz::test {

// A manager in a fresh scene over the fake networks. The fakes are declared
// before the world so the manager (freed with the world) goes first.
struct AdsFixture : ::testing::Test {
    FakeAdMob admob;
    FakeMaxSdk max;
    HeadlessWorld w;
    MyAdsManager* m = nullptr;

    void SetUp() override { AdNetworks::Install(&admob, &max); }
    // As if the game started again: everything fresh, the fakes installed again.
    void NewProcess() {
        w.NewProcess();
        AdNetworks::Install(&admob, &max);
    }

    // Places a manager in a fresh scene and runs its first frame.
    MyAdsManager* StartManager(std::function<void(MyAdsManager&)> configure = {}) {
        w.EmptyScene();
        auto* go = GameObject::Create("AdsManager");
        m = go->AddComponent<MyAdsManager>();
        if (configure) configure(*m);
        w.Step();
        return m;
    }
    // Both networks report that they have started.
    MyAdsManager* StartBoth(std::function<void(MyAdsManager&)> configure = {}) {
        StartManager(std::move(configure));
        admob.FinishInitialization();
        max.OnSdkInitializedEvent.Raise(max::SdkConfiguration{});
        return m;
    }

    FakeInterstitialAd* interstitial() const { return static_cast<FakeInterstitialAd*>(m->interstitialAd.get()); }
    FakeRewardedAd* rewarded() const { return static_cast<FakeRewardedAd*>(m->rewardedAd.get()); }
    FakeBannerView* banner() const { return static_cast<FakeBannerView*>(m->bannerView.get()); }

    // AdMob objects report loads through their notifications, as the network would.
    void LoadAdMobInterstitial() { interstitial()->loaded = true; }
    void LoadAdMobRewarded() {
        rewarded()->loaded = true;
        rewarded()->OnAdLoaded.Raise();
    }

    static bool AudioPaused() { return AudioListener::pause() && AudioListener::volume() == 0; }
    static bool AudioPlaying() { return !AudioListener::pause() && AudioListener::volume() == 1; }
};

inline max::ErrorInfo Error(max::ErrorCode c = max::ErrorCode::NoFill) { return {c, "test"}; }
inline max::AdInfo Info(const std::string& id = "unit") { return {id, "test", 0}; }

}  // namespace pz::test
