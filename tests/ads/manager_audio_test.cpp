/*
 * Checks that sound is off while a full-screen ad is up and returns when it ends, for AdMob and
 * MAX alike. The parameterised test takes an Ending, shows the ad, raises the closing or failure
 * event on the fake network and then waits for one more load call in that network's log. The
 * separate tests cover the reward event, a second tap on a used ad, and the rewarded interstitial,
 * which must leave the pause flag as it found it.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "AdsFixture.h"

using namespace pz;
using namespace pz::test;

namespace {

// A full-screen ad is shown (audio must go quiet), then it ends one way or
// another (audio must come back, and a fresh ad be asked for).
struct Ending {
    // Becomes part of the test's name, so it may hold just letters, digits and underscores.
    const char* name;
    std::function<void(AdsFixture&)> show;
    std::function<void(AdsFixture&)> end;
    const char* reloadCall;  // in the AdMob log ("A:") or the MAX log ("M:")
    double reloadAfter;      // game seconds
};
// Test output names the case rather than dumping its bytes.
void PrintTo(const Ending& c, std::ostream* os) { *os << c.name; }

struct AudioTest : AdsFixture, ::testing::WithParamInterface<Ending> {
    // The two-character prefix picks the log and is cut off before counting: "A:Rewarded.LoadAd"
    // counts "Rewarded.LoadAd" in the AdMob log. Anything without "A:" is looked up in the MAX
    // log.
    int Reloads() {
        std::string call = GetParam().reloadCall;
        return call.rfind("A:", 0) == 0 ? admob.log.Count(call.substr(2)) : max.log.Count(call.substr(2));
    }
};

void ShowAdMobInterstitial(AdsFixture& f) {
    f.LoadAdMobInterstitial();
    f.m->ShowInterstitialAds();
}
void ShowAdMobRewarded(AdsFixture& f) {
    f.LoadAdMobRewarded();
    f.m->ShowRewardedVideos();
}
// AdMob's own ad is left unloaded, which is what makes the manager turn to MAX.
void ShowMaxInterstitial(AdsFixture& f) {
    f.max.SetReady("Interstitial", f.m->InterstitialAdUnitId, true);
    f.m->ShowInterstitialAds();
}
void ShowMaxRewarded(AdsFixture& f) {
    f.max.SetReady("Rewarded", f.m->RewardedAdUnitId, true);
    f.m->ShowRewardedVideos();
}

TEST_P(AudioTest, QuietWhileShownAndBackWhenItEnds) {
    StartBoth();
    AudioListener::SetVolume(1);
    GetParam().show(*this);
    EXPECT_TRUE(AudioPaused());
    // Start-up has already logged loads, so what counts is the difference from here on.
    int reloads = Reloads();
    GetParam().end(*this);
    EXPECT_TRUE(AudioPlaying());
    // The extra 0.05 seconds lets a timed reload land: a one-second case is checked at 1.05, an
    // immediate one at 0.05.
    w.StepSeconds(GetParam().reloadAfter + 0.05);
    EXPECT_EQ(Reloads(), reloads + 1);
}

// Only the two rewarded closes wait one second; the other six endings, the display failures among
// them, expect the reload at once.
INSTANTIATE_TEST_SUITE_P(
    FullScreenAds, AudioTest,
    ::testing::Values(
        Ending{"AdMobInterstitialClosed", ShowAdMobInterstitial,
               [](AdsFixture& f) { f.interstitial()->OnAdClosed.Raise(); }, "A:CreateInterstitialAd", 0},
        Ending{"AdMobInterstitialFailedToShow", ShowAdMobInterstitial,
               [](AdsFixture& f) { f.interstitial()->OnAdFailedToShow.Raise(admob::AdError{3, "x"}); },
               "A:CreateInterstitialAd", 0},
        Ending{"AdMobRewardedClosed", ShowAdMobRewarded, [](AdsFixture& f) { f.rewarded()->OnAdClosed.Raise(); },
               "A:Rewarded.LoadAd", 1},
        Ending{"AdMobRewardedFailedToShow", ShowAdMobRewarded,
               [](AdsFixture& f) { f.rewarded()->OnAdFailedToShow.Raise(admob::AdError{0, "x"}); },
               "A:Rewarded.LoadAd", 0},
        Ending{"MaxInterstitialHidden", ShowMaxInterstitial,
               [](AdsFixture& f) { f.max.Interstitial.OnAdHiddenEvent.Raise("u", Info()); }, "M:LoadInterstitial", 0},
        Ending{"MaxInterstitialDisplayFailed", ShowMaxInterstitial,
               [](AdsFixture& f) { f.max.Interstitial.OnAdDisplayFailedEvent.Raise("u", Error(), Info()); },
               "M:LoadInterstitial", 0},
        Ending{"MaxRewardedHidden", ShowMaxRewarded,
               [](AdsFixture& f) { f.max.Rewarded.OnAdHiddenEvent.Raise("u", Info()); }, "M:LoadRewardedAd", 1},
        Ending{"MaxRewardedDisplayFailed", ShowMaxRewarded,
               [](AdsFixture& f) { f.max.Rewarded.OnAdDisplayFailedEvent.Raise("u", Error(), Info()); },
               "M:LoadRewardedAd", 0}),
    [](const ::testing::TestParamInfo<Ending>& i) { return std::string(i.param.name); });

TEST_F(AdsFixture, MaxRewardResumesAudioAtOnceAdMobRewardWaitsForTheClose) {
    StartBoth();
    ShowMaxRewarded(*this);
    // No hidden event follows: for MAX the reward alone brings the sound back.
    max.Rewarded.OnAdReceivedRewardEvent.Raise("u", max::Reward{}, Info());
    EXPECT_TRUE(AudioPlaying());

    // AdMob is asked first, so this second show goes there even though MAX was set ready above.
    ShowAdMobRewarded(*this);
    rewarded()->OnUserEarnedReward.Raise(admob::Reward{});
    EXPECT_TRUE(AudioPaused());
    rewarded()->OnAdClosed.Raise();
    EXPECT_TRUE(AudioPlaying());
}

TEST_F(AdsFixture, AdMobRewardedTappedAgainBeforeItsReloadLeavesTheSoundOn) {
    // The shown ad is used up: a second tap shows nothing and silences nothing.
    StartBoth();
    ShowAdMobRewarded(*this);
    rewarded()->OnAdClosed.Raise();
    // MAX has nothing ready here, so this tap finds no ad on either network.
    m->ShowRewardedVideos();
    EXPECT_EQ(admob.log.Count("Rewarded.Show"), 1);
    EXPECT_TRUE(AudioPlaying());
    EXPECT_FALSE(m->isAdmobRewardedAvailable);
}

TEST_F(AdsFixture, RewardedInterstitialEndingsLeaveAudioAlone) {
    StartBoth();
    m->InitializeApplovinRewardedInterstitial();
    AudioListener::SetPause(true);  // whoever paused it keeps it paused
    max.RewardedInterstitial.OnAdDisplayFailedEvent.Raise("u", Error(), Info());
    max.RewardedInterstitial.OnAdHiddenEvent.Raise("u", Info());
    EXPECT_TRUE(AudioListener::pause());
}

}  // namespace
