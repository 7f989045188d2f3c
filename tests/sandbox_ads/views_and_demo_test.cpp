#include <gtest/gtest.h>

#include "SandboxFixture.h"
#include "frame/Vorn_ConsentScript.h"
#include "platform/PlayerPrefs.h"
#include "scenes/AdsDemoScene.h"

using namespace pz;
using namespace pz::test;

namespace {

struct ViewsTest : SandboxFixture {};

constexpr const char* kLiveViews = R"({
  "manager": { "adsType": "LiveAds", "AdmobBannerId": "admob-banner", "BannerAdUnitId": "max-banner",
               "MRecAdUnitId": "max-mrec" },
  "sandbox": { "admobInitSeconds": 0, "maxInitSeconds": 0.1, "unknownUnitLatency": 0.1,
               "units": { "max-banner": { "latency": 0.1 }, "max-mrec": { "latency": 0.1 },
                          "admob-banner": { "latency": 0.1, "fillRate": 0 } } }
})";

TEST_F(ViewsTest, TheAdMobTestBannerAppearsAtTheTopOnceLoaded) {
    MyAdsManager* m = StartGame();
    ASSERT_TRUE(StepUntil([&] { return m->isAdmobBannerLoaded; }));
    GameObject* banner = At("SandboxAds/Banners/AdMobBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->position(), Vector3(0, 315, 0));
    EXPECT_EQ(At("SandboxAds/Banners/AdMobBanner/Picture")->GetComponent<Image>()->size, Vector2(728, 90));
    EXPECT_EQ(TextAt("SandboxAds/Banners/AdMobBanner/Format"), "AdMob \xC2\xB7 Banner");
    m->HideBanner();
    w.Step();
    EXPECT_EQ(At("SandboxAds/Banners/AdMobBanner"), nullptr);
    m->ShowBanner();
    EXPECT_NE(At("SandboxAds/Banners/AdMobBanner"), nullptr);
    EXPECT_EQ(At("SandboxAds/Banners/MaxBanner"), nullptr);
}

TEST_F(ViewsTest, WhenAdMobHasNoBannerTheMaxOneTakesItsPlace) {
    MyAdsManager* m = StartGame(kLiveViews);
    ASSERT_TRUE(StepUntil([&] { return m->isBannerShowing; }));
    ASSERT_TRUE(StepUntil([&] { return At("SandboxAds/Banners/MaxBanner") != nullptr; }));
    EXPECT_EQ(At("SandboxAds/Banners/MaxBanner")->position(), Vector3(0, 315, 0));
    EXPECT_EQ(TextAt("SandboxAds/Banners/MaxBanner/Format"), "AppLovin MAX \xC2\xB7 Banner");
    EXPECT_EQ(At("SandboxAds/Banners/MaxBanner/Background"), nullptr);  // transparent backdrop
    m->HideBanner();
    w.Step();
    EXPECT_EQ(At("SandboxAds/Banners/MaxBanner"), nullptr);
}

TEST_F(ViewsTest, AnAdMobBannerThatFailsBeforeMaxHasStartedIsReplacedOnceMaxIsReady) {
    MyAdsManager* m = StartGame(R"({
      "manager": { "adsType": "LiveAds", "AdmobBannerId": "admob-banner", "BannerAdUnitId": "max-banner" },
      "sandbox": { "admobInitSeconds": 0, "maxInitSeconds": 1.5, "unknownUnitLatency": 0.1,
                   "units": { "max-banner": { "latency": 0.1 }, "admob-banner": { "latency": 0.1, "fillRate": 0 } } }
    })");
    bool maxReadyAtTheFailure = true;
    m->OnBannerAdFailToLoadEvent.Add([&] { maxReadyAtTheFailure = InstalledSandboxMaxSdk()->initialized(); });
    ASSERT_TRUE(StepUntil([&] { return !maxReadyAtTheFailure; }));
    EXPECT_FALSE(m->isBannerShowing) << "nothing is on screen yet";
    ASSERT_TRUE(StepUntil([&] { return At("SandboxAds/Banners/MaxBanner") != nullptr; }));
    EXPECT_TRUE(m->isBannerShowing);
    EXPECT_EQ(TextAt("SandboxAds/Banners/MaxBanner/Format"), "AppLovin MAX \xC2\xB7 Banner");
    EXPECT_EQ(At("SandboxAds/Banners/AdMobBanner"), nullptr);
}

// Each drawn test ad says how it was asked for, by both networks, for both
// answers of the consent dialog.
TEST_F(ViewsTest, EveryTestAdSaysItWasAskedForChildDirectedAndWhetherPersonalised) {
    struct Case {
        const char* name;
        bool accepted;
        const char* line;
    };
    const Case cases[] = {
        {"consent not given", false, "test ad \xC2\xB7 child-directed \xC2\xB7 non-personalised"},
        {"consent given", true, "test ad \xC2\xB7 child-directed \xC2\xB7 personalised"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UninstallSandboxAdNetworks();
        if (c.accepted) PlayerPrefs::SetInt(Vorn_ConsentScript::kIsFirstTimeKey, 1);
        else PlayerPrefs::DeleteKey(Vorn_ConsentScript::kIsFirstTimeKey);
        MyAdsManager* m = StartGame(R"({
          "manager": { "adsType": "LiveAds", "AdmobBannerId": "ab", "AdmobInterstitialID": "ai",
                       "InterstitialAdUnitId": "mi", "BannerAdUnitId": "mb" },
          "sandbox": { "admobInitSeconds": 0, "maxInitSeconds": 0.1, "unknownUnitLatency": 0.1,
                       "units": { "ab": { "latency": 0.1 }, "ai": { "latency": 0.1 },
                                  "mi": { "latency": 0.1 }, "mb": { "latency": 0.1 } } }
        })");
        auto* maxSdk = InstalledSandboxMaxSdk();
        ASSERT_TRUE(StepUntil([&] {
            return m->isAdmobBannerLoaded && m->interstitialAd && m->interstitialAd->IsLoaded() &&
                   maxSdk->IsInterstitialReady("mi");
        }));
        EXPECT_EQ(TextAt("SandboxAds/Banners/AdMobBanner/Privacy"), c.line);
        m->ShowInterstitialAds();  // AdMob's
        EXPECT_EQ(TextAt("SandboxAds/FullScreen/Ad/Format"), "AdMob \xC2\xB7 Interstitial");
        EXPECT_EQ(TextAt("SandboxAds/FullScreen/Ad/Privacy"), c.line);
        w.Click(kClose);
        w.Step();
        m->ShowApplovinInterstitial();
        EXPECT_EQ(TextAt("SandboxAds/FullScreen/Ad/Format"), "AppLovin MAX \xC2\xB7 Interstitial");
        EXPECT_EQ(TextAt("SandboxAds/FullScreen/Ad/Privacy"), c.line);
        w.Click(kClose);
        m->isAdmobBannerLoaded = false;  // as if AdMob had none: MAX's banner in its place
        m->ShowApplovinBanner();
        ASSERT_TRUE(StepUntil([&] { return At("SandboxAds/Banners/MaxBanner") != nullptr; }));
        EXPECT_EQ(TextAt("SandboxAds/Banners/MaxBanner/Privacy"), c.line);
        Destroy(&m->gameObject());
        w.Step();
    }
}

TEST_F(ViewsTest, InTestModeTheMaxBannerNeverFills) {
    MyAdsManager* m = StartGame();
    w.StepSeconds(1);
    m->isAdmobBannerLoaded = false;
    m->ShowApplovinBanner();
    w.StepSeconds(2);
    EXPECT_TRUE(m->isBannerShowing);
    EXPECT_EQ(At("SandboxAds/Banners/MaxBanner"), nullptr);
}

TEST_F(ViewsTest, TheMRecBoxSitsAtTheBottomCentreWhileToggledOn) {
    MyAdsManager* m = StartGame(kLiveViews);
    ASSERT_TRUE(StepUntil([&] { return InstalledSandboxMaxSdk()->initialized(); }));
    m->InitializeMRecAds();
    m->ToggleMRecVisibility();
    ASSERT_TRUE(StepUntil([&] { return At("SandboxAds/Banners/MaxMRec") != nullptr; }));
    EXPECT_EQ(At("SandboxAds/Banners/MaxMRec")->position(), Vector3(0, -235, 0));
    EXPECT_EQ(At("SandboxAds/Banners/MaxMRec/Picture")->GetComponent<Image>()->sprite, Sprite("art/ad_mrec"));
    m->ToggleMRecVisibility();
    w.Step();
    EXPECT_EQ(At("SandboxAds/Banners/MaxMRec"), nullptr);
}

TEST_F(ViewsTest, AdViewsSitOnTopOfTheGameAndTheFullScreenAdOnTopOfThem) {
    MyAdsManager* m = StartGame();
    ASSERT_TRUE(StepUntil([&] { return m->isAdmobBannerLoaded && m->interstitialAd->IsLoaded(); }));
    m->ShowInterstitialAds();
    auto order = w.engine.GraphicsInDrawOrder();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(PathOf(order.back()->gameObject()).rfind("SandboxAds/FullScreen/Ad", 0), 0u);
    GameObject* bannerPicture = At("SandboxAds/Banners/AdMobBanner/Picture");
    GameObject* play = At("Canvas/Play");
    auto indexOf = [&](GameObject* g) {
        for (size_t i = 0; i < order.size(); ++i)
            if (&order[i]->gameObject() == g) return int(i);
        return -1;
    };
    EXPECT_GT(indexOf(bannerPicture), indexOf(play));
    EXPECT_LT(indexOf(bannerPicture), indexOf(At("SandboxAds/FullScreen/Ad")));
}

// ---------------------------------------------------------------- the demo scene

struct DemoTest : SandboxFixture {
    void StartDemo() {
        WriteConfig(kQuickConfig);
        InstallSandboxAdNetworks(w.engine, assets.path);
        RegisterAdsDemoScene(w.engine, assets.path);
        w.Load("AdsDemo");
        w.Step();
        InstalledSandboxAdMob()->WaitForInitialization();
    }
};

TEST_F(DemoTest, RewardedButtonSaysNoVideoYetThenPlaysOneAndCountsTheReward) {
    StartDemo();
    ASSERT_NE(MyAdsManager::Instance(), nullptr);
    EXPECT_EQ(TextAt("Canvas/Rewards"), "Rewards: 0");
    EXPECT_FALSE(At("Canvas/NoVideo")->activeSelf());
    w.Click("Canvas/Rewarded video");
    EXPECT_TRUE(At("Canvas/NoVideo")->activeSelf());
    w.StepSeconds(2.1);
    EXPECT_FALSE(At("Canvas/NoVideo")->activeSelf());

    ASSERT_TRUE(StepUntil([] { return MyAdsManager::Instance()->isRewardedAvailable(); }));
    w.Click("Canvas/Rewarded video");
    ASSERT_NE(At(kSeconds), nullptr);
    w.StepSeconds(5.6);
    w.Click(kClose);
    EXPECT_EQ(TextAt("Canvas/Rewards"), "Rewards: 1");
}

TEST_F(DemoTest, InterstitialButtonShowsOneWhenLoaded) {
    StartDemo();
    ASSERT_TRUE(StepUntil([] {
        auto* m = MyAdsManager::Instance();
        return m->interstitialAd && m->interstitialAd->IsLoaded();
    }));
    w.Click("Canvas/Interstitial");
    EXPECT_NE(At(kClose), nullptr);
    EXPECT_TRUE(AudioPaused());
    w.Click(kClose);
    EXPECT_TRUE(AudioPlaying());
}

TEST_F(DemoTest, AfterTheFirstScenesManagerTheDemosCopyRemovesItself) {
    MyAdsManager* first = StartGame();
    RegisterAdsDemoScene(w.engine, assets.path);
    w.Load("AdsDemo");
    w.Step(2);
    auto all = w.engine.FindObjectsOfType<MyAdsManager>(true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first);
    // The demo listens to the surviving manager.
    EXPECT_EQ(first->onRewardedVideoAdCompletedEvent.listenerCount(), 1u);
    first->GiveReward();
    EXPECT_EQ(TextAt("Canvas/Rewards"), "Rewards: 1");
}

}  // namespace
