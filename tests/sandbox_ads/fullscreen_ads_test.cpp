/*
 * Runs the full-screen sandbox ads inside a started game and checks what the player can see, hear
 * and tap while one is up. The tests share a pattern: start a manager from a configuration, step
 * frames until a unit has loaded, show the ad, then look up the drawn objects by their scene path.
 * The wait has to come before the show call, because a load takes simulated time. Which network
 * serves depends on the units that fill, or on the test dropping the manager's AdMob interstitial
 * so that MAX is next in line. The rewarded tests run once for each network through a parameter.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "SandboxFixture.h"
#include "ads/Vorn_AdsManager.h"
#include "platform/core/Time.h"
#include "platform/scene/Input.h"
#include "platform/services/System.h"
#include "promotion/GrownUpGate.h"
#include "promotion/PromotionSettings.h"
#include "scenes/PromotionParts.h"

using namespace pz;
using namespace pz::test;

namespace {

struct FullScreenTest : SandboxFixture {};

TEST_F(FullScreenTest, InterstitialCoversTheGameUntilItsCloseButtonIsTapped) {
    MyAdsManager* m = StartGame();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(w.StepUntil([&] { return m->interstitialAd && m->interstitialAd->IsLoaded(); }));

    // No frame is stepped between this call and the checks below, so the card, its texts and the
    // audio pause must all be in place when the call returns.
    Vorn_AdsManager::ShowInterstitial();
    ASSERT_NE(At(kClose), nullptr);
    EXPECT_EQ(TextAt("SandboxAds/FullScreen/Ad/Title"), "Test Ad");
    EXPECT_EQ(TextAt("SandboxAds/FullScreen/Ad/Format"), "AdMob \xC2\xB7 Interstitial");
    auto* card = At("SandboxAds/FullScreen/Ad")->GetComponent<Image>();
    EXPECT_EQ(card->sprite, Sprite("art/ad_card"));
    EXPECT_EQ(card->size, Vector2(1280, 720));
    EXPECT_TRUE(AudioPaused());
    EXPECT_TRUE(AdNetworks::FullScreenAdShowing());

    // Taps on the game underneath reach neither its button nor its collider;
    // polling the pointer still sees them (AdNetworks says an ad is up).
    w.Click("Canvas/Play");
    auto* pizza = At("Pizza")->GetComponent<PressCounter>();
    // The press is queued by hand, so the pointer can be polled in the very frame that handles it,
    // before the release.
    w.engine.QueuePointer({PointerEvent::Kind::Press, ScreenPointOf(*At("Pizza"))});
    w.Step();
    bool polled = Input::GetMouseButtonDown(0);
    w.Release();
    // The same tap on Canvas/Play is made again after the ad closes and must then count exactly 1,
    // which shows that it was the ad that held this one back.
    EXPECT_EQ(playClicks, 0);
    EXPECT_EQ(pizza->presses, 0);
    EXPECT_TRUE(polled);
    ASSERT_NE(At(kClose), nullptr);

    w.Click(kClose);
    EXPECT_EQ(At("SandboxAds/FullScreen/Ad"), nullptr);
    EXPECT_TRUE(AudioPlaying());
    EXPECT_FALSE(AdNetworks::FullScreenAdShowing());
    // The game is reachable again, and a fresh interstitial loads.
    w.Click("Canvas/Play");
    EXPECT_EQ(playClicks, 1);
    // The test makes no load call of its own, so this wait passes only if the manager asked for
    // the next ad by itself.
    EXPECT_TRUE(w.StepUntil([&] { return m->interstitialAd && m->interstitialAd->IsLoaded(); }));
}

TEST_F(FullScreenTest, TheCloseButtonSitsAtTheCardsTopRightCorner) {
    MyAdsManager* m = StartGame();
    ASSERT_TRUE(w.StepUntil([&] { return m->interstitialAd && m->interstitialAd->IsLoaded(); }));
    m->ShowInterstitialAds();
    GameObject* close = At(kClose);
    ASSERT_NE(close, nullptr);
    auto* img = close->GetComponent<Image>();
    EXPECT_EQ(img->sprite, Sprite("art/ad_close"));
    EXPECT_EQ(img->size, Vector2(112, 112));
    // The card's corner is at picture (1090, 100): canvas (450, 260).
    Vector3 p = close->position();
    // Picture coordinates run from the top left of 1280 x 720, canvas ones from the centre with y
    // upwards: 1090 - 640 = 450 and 360 - 100 = 260. The tolerance of 40 is less than half the
    // button's 112, so a button that passes still covers the corner.
    EXPECT_NEAR(p.x, 450, 40);
    EXPECT_NEAR(p.y, 260, 40);
}

TEST_F(FullScreenTest, OnlyLearnMorePastTheGrownUpGateIsAClickAndOnlyTheXCloses) {
    MyAdsManager* m = StartGame(R"({
      "manager": { "adsType": "LiveAds", "InterstitialAdUnitId": "max-inter" },
      "sandbox": { "admobInitSeconds": 0, "maxInitSeconds": 0.1, "units": { "max-inter": { "latency": 0.1 } } }
    })");
    parts::InstallGrownUpGate();
    auto* maxSdk = InstalledSandboxMaxSdk();
    ASSERT_TRUE(w.StepUntil([&] { return maxSdk->IsInterstitialReady("max-inter"); }));
    int clicks = 0;
    maxSdk->Interstitial.OnAdClickedEvent.Add([&](const std::string&, const max::AdInfo&) { clicks++; });
    // The wait above proved MAX's unit ready, so the show call has something to fall back on once
    // the AdMob ad is gone.
    m->interstitialAd.reset();  // MAX serves it
    m->ShowInterstitialAds();
    ASSERT_NE(At("SandboxAds/FullScreen/Ad/LearnMore"), nullptr);
    EXPECT_EQ(TextAt("SandboxAds/FullScreen/Ad/LearnMore/Label"), "Learn more");

    // A child's taps all over the card, away from its two buttons: nothing.
    for (Vector2 p : {Vector2{640, 360}, Vector2{640, 600}, Vector2{200, 150}, Vector2{1100, 100}, Vector2{20, 700}}) {
        // Each tap gets a further frame after its release, so a click reported one frame late
        // would still be counted.
        w.Press(p);
        w.Release();
        w.Step();
    }
    EXPECT_EQ(clicks, 0);
    // A count of zero could also mean that a gate is waiting for its answer, so the gate itself
    // must be absent too.
    EXPECT_FALSE(w.engine.FindObjectOfType<GrownUpGate>());
    ASSERT_NE(At(kClose), nullptr);

    // "Learn more" asks a grown-up first, and shows where it leads.
    w.Click("SandboxAds/FullScreen/Ad/LearnMore");
    w.Step();
    GrownUpGate* gate = w.engine.FindObjectOfType<GrownUpGate>();
    ASSERT_TRUE(gate);
    // The tap has only opened the gate. The click event must wait for the right answer, or a
    // child's tap would count as a click.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(TextAt("GrownUpGate/Panel/Destination"), "Opens: ads.example");
    // The button's name is built from the gate's own right answer, so the test does not depend on
    // which question is asked.
    w.Click("GrownUpGate/Panel/Answer" + std::to_string(gate->rightAnswer()));
    w.Step();
    EXPECT_EQ(clicks, 1);
    // Comparing the whole list proves that one page was opened in the entire test, and so that the
    // earlier taps on the card opened none.
    EXPECT_EQ(w.engine.recordingSystem().openedUrls,
              std::vector<std::string>{sandbox::SandboxStage::kLandingPage});
    ASSERT_NE(At(kClose), nullptr) << "a click does not close the ad";
    w.Click(kClose);
    EXPECT_EQ(At("SandboxAds/FullScreen/Ad"), nullptr);
}

// A rewarded video from each network: which units fill decides who serves it.
struct RewardedCase {
    // Also used as the suffix of the generated test name, where GoogleTest accepts only letters,
    // digits and underscores.
    const char* name;
    const char* config;
    // The exact text expected on the card, which is how a test tells which network served the ad.
    const char* formatLine;
};
// Test output names the case rather than dumping its bytes.
void PrintTo(const RewardedCase& c, std::ostream* os) { *os << c.name; }

struct RewardedTest : SandboxFixture, ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedTest, CountsDownFiveSecondsThenRewardsEveryListener) {
    MyAdsManager* m = StartGame(GetParam().config);
    ASSERT_TRUE(w.StepUntil([&] { return m->isRewardedAvailable(); }));
    // Each listener adds its own number, so one comparison with {1, 2} checks that both ran, in
    // the order they were added, and once each.
    std::vector<int> calls;
    m->onRewardedVideoAdCompletedEvent.Add([&] { calls.push_back(1); });
    m->onRewardedVideoAdCompletedEvent.Add([&] { calls.push_back(2); });

    m->ShowRewardedVideos();
    ASSERT_NE(At(kSeconds), nullptr);
    EXPECT_EQ(TextAt("SandboxAds/FullScreen/Ad/Format"), GetParam().formatLine);
    EXPECT_EQ(TextAt(kSeconds), "5");
    EXPECT_TRUE(AudioPaused());
    // The label counts whole seconds: 5 - 2 = 3 here, then 2 + 3.05 = 5.05 seconds brings it to 0.
    // The spare 0.05 carries the clock past the end whatever the frame rounding. The reward is due
    // at about 5.5, so it is still missing at 5.05 and present at 5.55.
    w.StepSeconds(2.0);
    EXPECT_EQ(TextAt(kSeconds), "3");
    w.StepSeconds(3.05);
    EXPECT_EQ(TextAt(kSeconds), "0");
    EXPECT_TRUE(calls.empty());  // the reward comes half a second after the notification
    w.StepSeconds(0.5);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    w.Click(kClose);
    EXPECT_EQ(At("SandboxAds/FullScreen/Ad"), nullptr);
    EXPECT_TRUE(AudioPlaying());
    // Closing the finished ad must not pay a second time, so the count is read again after two
    // more seconds.
    w.StepSeconds(2);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(w.StepUntil([&] { return m->isRewardedAvailable(); }));  // reloaded
}

TEST_P(RewardedTest, ClosingBeforeTheEndEarnsNothing) {
    MyAdsManager* m = StartGame(GetParam().config);
    ASSERT_TRUE(w.StepUntil([&] { return m->isRewardedAvailable(); }));
    int rewards = 0;
    m->onRewardedVideoAdCompletedEvent.Add([&] { rewards++; });
    m->ShowRewardedVideos();
    w.StepSeconds(3);
    w.Click(kClose);
    EXPECT_TRUE(AudioPlaying());
    // Closing at 3 seconds leaves 2 of the countdown plus the half second before the reward. Six
    // more seconds go well past that, so a timer that outlived the ad would show up as a reward.
    w.StepSeconds(6);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(At("SandboxAds/FullScreen/Ad"), nullptr);
}

// In the Max case the AdMob unit has no entry under units, so its load fails after 0.1 seconds and
// only max-rewarded can fill. The last argument names the tests by network instead of by index.
INSTANTIATE_TEST_SUITE_P(
    BothNetworks, RewardedTest,
    ::testing::Values(RewardedCase{"AdMob", SandboxFixture::kQuickConfig, "AdMob \xC2\xB7 Rewarded video"},
                      RewardedCase{"Max", R"({
                        "manager": { "adsType": "LiveAds", "AdmobRVId": "no-such-unit",
                                     "RewardedAdUnitId": "max-rewarded" },
                        "sandbox": { "admobInitSeconds": 0, "maxInitSeconds": 0.1, "unknownUnitLatency": 0.1,
                                     "units": { "max-rewarded": { "latency": 0.2 } } }
                      })",
                                   "AppLovin MAX \xC2\xB7 Rewarded video"}),
    [](const ::testing::TestParamInfo<RewardedCase>& i) { return std::string(i.param.name); });

// After a watched AdMob rewarded ad a second tap, before the reload, must find
// no ad, so the game shows its no-video notice; at time scale 0 the timed
// reload never comes, and the tap itself asks for the next ad.
TEST_F(FullScreenTest, AWatchedAdMobRewardedAdIsUsedUpUntilTheNextOneLoads) {
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale == 0 ? "game stopped" : "game running");
        // Each pass starts as a run of its own, so the second cannot find an ad or a manager left
        // by the first.
        w.NewProcess();
        MyAdsManager* m = StartGame();
        ASSERT_TRUE(w.StepUntil([&] { return m->isAdmobRewardedAvailable; }));
        m->ShowRewardedVideos();
        ASSERT_NE(At(kSeconds), nullptr);
        // 5 seconds of countdown and 0.5 until the reward, with 0.1 to spare, so the ad counts as
        // watched.
        w.StepSeconds(5.6);
        w.Click(kClose);
        // The scale changes only after the video has been closed, because the countdown needs
        // running time. What differs between the passes is the wait for the next ad.
        Time::SetTimeScale(scale);
        w.StepSeconds(0.1);
        EXPECT_FALSE(m->isRewardedAvailable()) << "the game shows its no-video notice";
        m->ShowRewardedVideos();  // tapped anyway
        w.Step();
        EXPECT_EQ(At("SandboxAds/FullScreen/Ad"), nullptr);
        EXPECT_TRUE(AudioPlaying());
        EXPECT_TRUE(w.StepUntil([&] { return m->isRewardedAvailable(); }, 3)) << "the next ad loads";
        // The time scale is global, so it goes back to 1 before the next pass or another test
        // depends on it.
        Time::SetTimeScale(1);
        Destroy(&m->gameObject());
        w.Step();
    }
}

TEST_F(FullScreenTest, AnAdThatFailsToShowGivesTheSoundBack) {
    // Both networks' units fill but refuse to be shown.
    MyAdsManager* m = StartGame(R"({
      "manager": { "adsType": "LiveAds", "AdmobInterstitialID": "admob-inter", "InterstitialAdUnitId": "max-inter" },
      "sandbox": { "admobInitSeconds": 0, "maxInitSeconds": 0.1,
                   "units": { "admob-inter": { "latency": 0.1, "showFails": true },
                              "max-inter": { "latency": 0.1, "showFails": true } } }
    })");
    ASSERT_TRUE(w.StepUntil([&] { return m->interstitialAd && m->interstitialAd->IsLoaded(); }));
    m->ShowInterstitialAds();  // AdMob's
    EXPECT_TRUE(AudioPaused());
    // The sound pauses at the show call, while the refusal arrives within the next two frames, so
    // both states can be observed.
    w.Step(2);
    EXPECT_TRUE(AudioPlaying());
    EXPECT_EQ(At("SandboxAds/FullScreen/Ad"), nullptr);

    auto* maxSdk = InstalledSandboxMaxSdk();
    ASSERT_TRUE(w.StepUntil([&] { return maxSdk->IsInterstitialReady("max-inter"); }));
    m->interstitialAd.reset();  // AdMob has none: MAX serves
    m->ShowInterstitialAds();
    EXPECT_TRUE(AudioPaused());
    w.Step(2);
    EXPECT_TRUE(AudioPlaying());
}

TEST_F(FullScreenTest, ASecondFullScreenAdWhileOneIsUpFailsToDisplayAndTheFirstStays) {
    MyAdsManager* m = StartGame(R"({
      "manager": { "adsType": "LiveAds", "isDebugLog": true, "AdmobInterstitialID": "admob-inter",
                   "InterstitialAdUnitId": "max-inter" },
      "sandbox": { "admobInitSeconds": 0, "maxInitSeconds": 0.1,
                   "units": { "admob-inter": { "latency": 0.1 }, "max-inter": { "latency": 0.1 } } }
    })");
    // Both ads must be loaded first. Otherwise the second show could fail for having nothing to
    // show, and not because the screen is taken.
    ASSERT_TRUE(w.StepUntil([&] {
        return m->interstitialAd && m->interstitialAd->IsLoaded() &&
               InstalledSandboxMaxSdk()->IsInterstitialReady("max-inter");
    }));
    m->ShowInterstitial();
    m->ShowApplovinInterstitial();
    w.Step(2);
    // The failure is read from the manager's debug output, so this check needs isDebugLog in the
    // configuration above.
    EXPECT_EQ(w.log.Count("Interstitial failed to display with error code: FullscreenAdAlreadyShowing"), 1);
    EXPECT_EQ(TextAt("SandboxAds/FullScreen/Ad/Format"), "AdMob \xC2\xB7 Interstitial");
}

}  // namespace
