/*
 * Checks the ad views that share the screen with the game, and the pizza choice that turns watched
 * videos into coins and unlocked kinds. The view tests drive the manager and look for objects
 * under SandboxAds/Banners, where a view that is hidden or has not filled has no object. The pizza
 * choice tests load the real scene over the quick networks, tap through its panels and read coins,
 * locks and messages once the ad is closed. Frames have to be stepped in between, because loads
 * take time and a hidden view leaves the scene on a later step.
 */
#include <gtest/gtest.h>

#include "SandboxFixture.h"
#include "platform/data/PlayerPrefs.h"
#include "scenes/SelectionScene.h"
#include "state/GameManager.h"
#include "state/SettingsKeys.h"
#include "state/Vorn_SaveLoad.h"

using namespace pz;
using namespace pz::test;

namespace {

struct ViewsTest : SandboxFixture {};

// The AdMob banner has a fill rate of 0 and so fails every time, while MAX's banner and box fill
// after 0.1 seconds. That makes MAX's banner the only one that can appear.
constexpr const char* kLiveViews = R"({
  "manager": { "adsType": "LiveAds", "AdmobBannerId": "admob-banner", "BannerAdUnitId": "max-banner",
               "MRecAdUnitId": "max-mrec" },
  "sandbox": { "admobInitSeconds": 0, "maxInitSeconds": 0.1, "unknownUnitLatency": 0.1,
               "units": { "max-banner": { "latency": 0.1 }, "max-mrec": { "latency": 0.1 },
                          "admob-banner": { "latency": 0.1, "fillRate": 0 } } }
})";

TEST_F(ViewsTest, TheAdMobTestBannerAppearsAtTheTopOnceLoaded) {
    MyAdsManager* m = StartGame();
    ASSERT_TRUE(w.StepUntil([&] { return m->isAdmobBannerLoaded; }));
    GameObject* banner = At("SandboxAds/Banners/AdMobBanner");
    ASSERT_NE(banner, nullptr);
    // The canvas is 720 high with its origin in the centre, so its top edge is at 360. A banner 90
    // high that touches it has its centre at 360 - 45 = 315.
    EXPECT_EQ(banner->position(), Vector3(0, 315, 0));
    EXPECT_EQ(At("SandboxAds/Banners/AdMobBanner/Picture")->GetComponent<Image>()->size, Vector2(728, 90));
    EXPECT_EQ(TextAt("SandboxAds/Banners/AdMobBanner/Format"), "AdMob \xC2\xB7 Banner");
    m->HideBanner();
    w.Step();
    EXPECT_EQ(At("SandboxAds/Banners/AdMobBanner"), nullptr);
    // Hiding needed a frame to take the object away, but showing is checked with no step in
    // between, so the banner that was already loaded must be back at once.
    m->ShowBanner();
    EXPECT_NE(At("SandboxAds/Banners/AdMobBanner"), nullptr);
    EXPECT_EQ(At("SandboxAds/Banners/MaxBanner"), nullptr);
}

TEST_F(ViewsTest, WhenAdMobHasNoBannerTheMaxOneTakesItsPlace) {
    MyAdsManager* m = StartGame(kLiveViews);
    // The flag goes up when MAX's banner is asked for, before anything is drawn, so the object
    // needs a second wait.
    ASSERT_TRUE(w.StepUntil([&] { return m->isBannerShowing; }));
    ASSERT_TRUE(w.StepUntil([&] { return At("SandboxAds/Banners/MaxBanner") != nullptr; }));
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
    // Starts as true, so the wait below can end only after the failure event has run and found MAX
    // not yet initialised. AdMob fails after about 0.1 seconds and MAX needs 1.5, which leaves a
    // wide gap between the two.
    bool maxReadyAtTheFailure = true;
    m->OnBannerAdFailToLoadEvent.Add([&] { maxReadyAtTheFailure = InstalledSandboxMaxSdk()->initialized(); });
    ASSERT_TRUE(w.StepUntil([&] { return !maxReadyAtTheFailure; }));
    EXPECT_FALSE(m->isBannerShowing) << "nothing is on screen yet";
    // Nobody calls a show method here: the manager has to remember the failed banner and bring up
    // MAX's when that network is ready.
    ASSERT_TRUE(w.StepUntil([&] { return At("SandboxAds/Banners/MaxBanner") != nullptr; }));
    EXPECT_TRUE(m->isBannerShowing);
    EXPECT_EQ(TextAt("SandboxAds/Banners/MaxBanner/Format"), "AppLovin MAX \xC2\xB7 Banner");
    EXPECT_EQ(At("SandboxAds/Banners/AdMobBanner"), nullptr);
}

// Each drawn test ad says how it was asked for, by both networks, for both
// answers of the consent dialog.
TEST_F(ViewsTest, EveryTestAdSaysItWasAskedForChildDirectedAndNeverPersonalised) {
    struct Case {
        const char* name;
        bool accepted;
        const char* line;
    };
    // Both answers expect the same line. Accepting the dialog must not loosen how ads are
    // requested.
    const Case cases[] = {
        {"consent not given", false, "test ad \xC2\xB7 child-directed \xC2\xB7 non-personalised"},
        {"consent given", true, "test ad \xC2\xB7 child-directed \xC2\xB7 non-personalised"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.NewProcess();  // each answer in a run of its own
        // Written before StartGame, so the answer is already stored when the networks start. The
        // other pass deletes the key, since a value from an earlier run would count as an answer.
        if (c.accepted) PlayerPrefs::SetInt(settings_keys::kIsFirstTime, 1);
        else PlayerPrefs::DeleteKey(settings_keys::kIsFirstTime);
        MyAdsManager* m = StartGame(R"({
          "manager": { "adsType": "LiveAds", "AdmobBannerId": "ab", "AdmobInterstitialID": "ai",
                       "InterstitialAdUnitId": "mi", "BannerAdUnitId": "mb" },
          "sandbox": { "admobInitSeconds": 0, "maxInitSeconds": 0.1, "unknownUnitLatency": 0.1,
                       "units": { "ab": { "latency": 0.1 }, "ai": { "latency": 0.1 },
                                  "mi": { "latency": 0.1 }, "mb": { "latency": 0.1 } } }
        })");
        auto* maxSdk = InstalledSandboxMaxSdk();
        // MAX's interstitial is waited for here as well, although AdMob's is shown first, because
        // the later MAX call needs one ready.
        ASSERT_TRUE(w.StepUntil([&] {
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
        ASSERT_TRUE(w.StepUntil([&] { return At("SandboxAds/Banners/MaxBanner") != nullptr; }));
        EXPECT_EQ(TextAt("SandboxAds/Banners/MaxBanner/Privacy"), c.line);
        // Removes this pass's manager and gives the removal a frame, so the next pass starts with
        // its own.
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
    // The flag means that a banner was asked for, not that one is on screen: it is true while the
    // check below finds no object.
    EXPECT_TRUE(m->isBannerShowing);
    EXPECT_EQ(At("SandboxAds/Banners/MaxBanner"), nullptr);
}

TEST_F(ViewsTest, TheMRecBoxSitsAtTheBottomCentreWhileToggledOn) {
    MyAdsManager* m = StartGame(kLiveViews);
    // The box is created through MAX, so the test waits for that network to be initialised before
    // it sets one up.
    ASSERT_TRUE(w.StepUntil([&] { return InstalledSandboxMaxSdk()->initialized(); }));
    m->InitializeMRecAds();
    // The box starts out hidden, so the first toggle shows it and the second, further down, takes
    // it away again.
    m->ToggleMRecVisibility();
    ASSERT_TRUE(w.StepUntil([&] { return At("SandboxAds/Banners/MaxMRec") != nullptr; }));
    // The bottom edge is at -360 and the box is 250 high, so its centre lies at -360 + 125 = -235.
    EXPECT_EQ(At("SandboxAds/Banners/MaxMRec")->position(), Vector3(0, -235, 0));
    EXPECT_EQ(At("SandboxAds/Banners/MaxMRec/Picture")->GetComponent<Image>()->sprite, Sprite("art/ad_mrec"));
    m->ToggleMRecVisibility();
    w.Step();
    EXPECT_EQ(At("SandboxAds/Banners/MaxMRec"), nullptr);
}

TEST_F(ViewsTest, AdViewsSitOnTopOfTheGameAndTheFullScreenAdOnTopOfThem) {
    MyAdsManager* m = StartGame();
    // The banner flag is tested first on purpose of order: interstitialAd is null until AdMob's
    // follow-up creates it along with the banner, and the short circuit keeps it from being
    // dereferenced before then.
    ASSERT_TRUE(w.StepUntil([&] { return m->isAdmobBannerLoaded && m->interstitialAd->IsLoaded(); }));
    m->ShowInterstitialAds();
    auto order = w.engine.GraphicsInDrawOrder();
    ASSERT_FALSE(order.empty());
    // The list runs from back to front, so its last entry is drawn on top. Matching only the start
    // of the path accepts the card or anything inside it.
    EXPECT_EQ(PathOf(order.back()->gameObject()).rfind("SandboxAds/FullScreen/Ad", 0), 0u);
    GameObject* bannerPicture = At("SandboxAds/Banners/AdMobBanner/Picture");
    GameObject* play = At("Canvas/Play");
    // Gives a graphic's place in the draw order, or -1 if it is not drawn. A missing banner
    // picture therefore fails the first comparison, since -1 cannot be greater than another index.
    auto indexOf = [&](GameObject* g) {
        for (size_t i = 0; i < order.size(); ++i)
            if (&order[i]->gameObject() == g) return int(i);
        return -1;
    };
    EXPECT_GT(indexOf(bannerPicture), indexOf(play));
    EXPECT_LT(indexOf(bannerPicture), indexOf(At("SandboxAds/FullScreen/Ad")));
}

// ---------------------------------------------------------------- the pizza choice

// The real pizza choice over the quick test networks: its free-coins button
// plays a rewarded video; an interstitial is asked for as it starts.
struct SelectionAdsTest : SandboxFixture {
    void SetUp() override {
        SandboxFixture::SetUp();
        // Registering only ties the name to its builder. The scene is built when a test loads it.
        w.engine.RegisterScene("Selection", BuildSelectionScene);
    }
    // The order matters: the file is written before the networks read it, and the assets folder is
    // set before the scene loads, because the scene creates a manager of its own. AdMob's callback
    // has run by the end, but no frame follows it, so a test begins with no ad loaded.
    void StartSelection() {
        WriteConfig(kQuickConfig);
        InstallSandboxAdNetworks(w.engine, assets.path);
        w.engine.assetsFolder = assets.path;
        w.Load("Selection");
        w.Step();
        InstalledSandboxAdMob()->WaitForInitialization();
    }
    static constexpr const char* kFreeCoins = "Canvas/NotEnoughPanel/Dialog/FreeCoinsButton";
};

TEST_F(SelectionAdsTest, FreeCoinsSayNoVideoYetThenPlayOneAndPay1000) {
    StartSelection();
    ASSERT_NE(MyAdsManager::Instance(), nullptr);
    w.Click("Canvas/Kinds/Kind5");  // 800 coins, none to pay with
    // It asks first, with the price; buying finds too few coins.
    ASSERT_TRUE(At("Canvas/BuyPanel")->activeSelf());
    EXPECT_EQ(TextAt("Canvas/BuyPanel/Dialog/Price/Amount"), "800");
    EXPECT_FALSE(At("Canvas/NotEnoughPanel")->activeSelf());
    w.Click("Canvas/BuyPanel/Dialog/BuyButton");
    EXPECT_FALSE(At("Canvas/BuyPanel")->activeSelf());
    ASSERT_TRUE(At("Canvas/NotEnoughPanel")->activeSelf());
    // No ad can have loaded this early, so the button must answer with the no-video panel instead
    // of doing nothing.
    w.Click(kFreeCoins);
    EXPECT_TRUE(At("Canvas/NoVideoPanel")->activeSelf());
    w.Click("Canvas/NoVideoPanel/Dialog/CloseButton");

    ASSERT_TRUE(w.StepUntil([] { return MyAdsManager::Instance()->isRewardedAvailable(); }));
    w.Click(kFreeCoins);
    ASSERT_NE(At(kSeconds), nullptr);
    // The video is on screen but has paid nothing yet. A balance of 0 is shown with three digits.
    EXPECT_EQ(TextAt("Canvas/Coins/Amount"), "000");
    w.StepSeconds(5.6);
    w.Click(kClose);
    EXPECT_EQ(TextAt("Canvas/Coins/Amount"), "1000");
    // The saved balance is checked as well as the label, since a label alone could show coins that
    // were never stored.
    EXPECT_EQ(SaveData::Instance().Coins, 1000);
    EXPECT_FALSE(At("Canvas/NotEnoughPanel")->activeSelf());
    // The reward adds coins but does not complete the purchase. Kind5 costs 800, and the balance
    // stays at the full 1000 with the kind still locked.
    EXPECT_TRUE(At("Canvas/Kinds/Kind5/Lock")->activeSelf());
}

TEST_F(SelectionAdsTest, ClosingTheVideoEarlyPaysNothingAndSaysItMustBeWatchedToTheEnd) {
    StartSelection();
    ASSERT_TRUE(w.StepUntil([] { return MyAdsManager::Instance()->isRewardedAvailable(); }));
    w.Click("Canvas/Kinds/Kind5");
    w.Click("Canvas/BuyPanel/Dialog/BuyButton");
    w.Click(kFreeCoins);
    w.StepSeconds(1);
    // While the video is still playing there is nothing to complain about. The message may come
    // only once it has been closed early.
    EXPECT_FALSE(At("Canvas/WatchToEnd")->activeSelf());
    w.Click(kClose);
    w.Step(2);
    EXPECT_EQ(SaveData::Instance().Coins, 0);
    EXPECT_TRUE(At("Canvas/WatchToEnd")->activeSelf());
    EXPECT_EQ(TextAt("Canvas/WatchToEnd/Line"), "Watch the video to the end to get it!");
    // The message takes itself away: it is visible two frames after the close and gone 3.5 seconds
    // later, with no tap.
    w.StepSeconds(3.5);
    EXPECT_FALSE(At("Canvas/WatchToEnd")->activeSelf());
}

TEST_F(SelectionAdsTest, AVideoKindAsksFirstWithTheVideoBadgeAndOpensWhenWatched) {
    StartSelection();
    ASSERT_TRUE(w.StepUntil([] { return MyAdsManager::Instance()->isRewardedAvailable(); }));
    w.Click("Canvas/Kinds/Kind4");  // Four Cheese: a video
    ASSERT_TRUE(At("Canvas/BuyPanel")->activeSelf());
    // The same panel serves both ways of paying, so exactly one of the video badge and the price
    // may be visible.
    EXPECT_TRUE(At("Canvas/BuyPanel/Dialog/Video")->activeSelf());
    EXPECT_FALSE(At("Canvas/BuyPanel/Dialog/Price")->activeSelf());
    EXPECT_EQ(At(kSeconds), nullptr) << "no video before the child says buy";
    w.Click("Canvas/BuyPanel/Dialog/BuyButton");
    ASSERT_NE(At(kSeconds), nullptr);
    w.StepSeconds(5.6);
    w.Click(kClose);
    w.Step(2);
    // The watched video opens the kind directly, with no coins involved. The early-close message
    // must stay away, as this video ran its full length.
    EXPECT_FALSE(At("Canvas/Kinds/Kind4/Lock")->activeSelf());
    EXPECT_FALSE(At("Canvas/WatchToEnd")->activeSelf());
}

TEST_F(SelectionAdsTest, AnInterstitialIsAskedForAsTheChoiceStarts) {
    StartSelection();
    MyAdsManager* m = MyAdsManager::Instance();
    // The first start came before any ad could load: no ad, the game goes on.
    EXPECT_EQ(At(kClose), nullptr);
    ASSERT_TRUE(w.StepUntil([&] { return m->interstitialAd && m->interstitialAd->IsLoaded(); }));
    // Starting the choice again asks for an interstitial again. The manager outlives the scene
    // change, so the ad it loaded meanwhile is there to be shown.
    w.Load("Selection");
    w.Step();
    EXPECT_NE(At(kClose), nullptr);
    EXPECT_TRUE(AudioPaused());
    w.Click(kClose);
    EXPECT_TRUE(AudioPlaying());
}

TEST_F(SelectionAdsTest, AfterTheFirstScenesManagerTheChoicesCopyRemovesItself) {
    // This manager exists before the choice is loaded, so the one that the scene brings along is
    // the second and has to give way.
    MyAdsManager* first = StartGame();
    w.engine.assetsFolder = assets.path;
    w.Load("Selection");
    w.Step(2);
    auto all = w.engine.FindObjectsOfType<MyAdsManager>(true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first);
    // The choice listens to the surviving manager.
    EXPECT_EQ(first->onRewardedVideoAdCompletedEvent.listenerCount(), 1u);
    // Raises the reward without playing a video, which tests the link from the surviving manager
    // to the coins label alone.
    first->GiveReward();
    EXPECT_EQ(TextAt("Canvas/Coins/Amount"), "1000");
}

}  // namespace
