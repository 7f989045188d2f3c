/*
 * Checks which network the manager picks for a full-screen ad: AdMob first, MAX when AdMob has
 * none, and nothing when neither is ready. The two table tests set the readiness of both networks,
 * ask for an ad and compare shows and new AdMob requests, since a missing AdMob ad is also asked
 * for again. The remaining tests cover calls made before AdMob has started, a rewarded ad that is
 * used up, and rewarded interstitials, which come from MAX and leave audio alone.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"

using namespace pz;
using namespace pz::test;

namespace {

struct ChoiceTest : AdsFixture {};

TEST_F(ChoiceTest, InterstitialGoesToAdMobFirstAndMaxOnlyWhenAdMobHasNone) {
    struct Case {
        const char* name;
        bool admobLoaded, maxReady;
        int admobShows, maxShows, freshAdMobRequests;
        bool audioPaused;
    };
    for (auto c : std::vector<Case>{
             {"AdMob loaded", true, true, 1, 0, 0, true},
             {"only MAX ready", false, true, 0, 1, 1, true},
             {"nothing loaded", false, false, 0, 0, 1, false},
         }) {
        SCOPED_TRACE(c.name);
        // Audio state is static and outlives the manager, so a pause left by the previous case is
        // cleared first.
        AudioListener::SetPause(false);
        AudioListener::SetVolume(1);
        StartBoth();
        interstitial()->loaded = c.admobLoaded;
        max.SetReady("Interstitial", m->InterstitialAdUnitId, c.maxReady);
        // StartBoth has already created one interstitial, so these are compared as differences.
        int created = admob.log.Count("CreateInterstitialAd");
        int shows = admob.log.Count("Interstitial.Show");
        m->ShowInterstitialAds();
        EXPECT_EQ(admob.log.Count("Interstitial.Show") - shows, c.admobShows);
        EXPECT_EQ(max.log.Count("ShowInterstitial"), c.maxShows);
        EXPECT_EQ(admob.log.Count("CreateInterstitialAd") - created, c.freshAdMobRequests);
        if (c.freshAdMobRequests) {
            EXPECT_EQ(admob.log.Count("Interstitial.Destroy"), 1);  // the old one first
        }
        EXPECT_EQ(AudioPaused(), c.audioPaused);
        if (c.maxShows) {
            EXPECT_EQ(max.units.back(), m->InterstitialAdUnitId);
        }
        // Fresh managers for the next case.
        Destroy(&m->gameObject());
        w.Step();
        // Some counts above are absolute, such as the single Interstitial.Destroy, so each case
        // needs empty logs. Clearing after the step also drops calls made while the manager goes
        // away.
        admob.log.calls.clear();
        max.log.calls.clear();
        max.ready.clear();
    }
}

TEST_F(ChoiceTest, AdMobInterstitialThatHasNotLoadedIsReplacedAndNothingShows) {
    StartBoth();
    // One ad came from StartBoth; finding it not loaded, the manager destroys it and creates the
    // second.
    m->ShowInterstitial();
    EXPECT_EQ(admob.log.Count("Interstitial.Destroy"), 1);
    EXPECT_EQ(admob.log.Count("CreateInterstitialAd"), 2);
    EXPECT_EQ(admob.log.Count("Interstitial.Show"), 0);
    EXPECT_TRUE(AudioPlaying());
}

TEST_F(ChoiceTest, BeforeAdMobHasStartedAnInterstitialRequestCreatesOne) {
    StartManager();
    EXPECT_EQ(m->interstitialAd, nullptr);
    // A null ad is treated like an unloaded one: a fresh one is requested and nothing shows.
    m->ShowInterstitialAds();
    EXPECT_NE(m->interstitialAd, nullptr);
    EXPECT_EQ(max.log.Count("ShowInterstitial"), 0);
}

TEST_F(ChoiceTest, RewardedVideoGoesToAdMobFirstAndMaxOnlyWhenAdMobHasNone) {
    struct Case {
        const char* name;
        bool admobAvailable, maxReady;
        int admobShows, maxShows, admobReloads;
    };
    for (auto c : std::vector<Case>{
             {"AdMob available", true, true, 1, 0, 0},
             {"only MAX ready", false, true, 0, 1, 1},
             {"nothing ready", false, false, 0, 0, 1},
         }) {
        SCOPED_TRACE(c.name);
        StartBoth();
        if (c.admobAvailable) LoadAdMobRewarded();
        max.SetReady("Rewarded", m->RewardedAdUnitId, c.maxReady);
        EXPECT_EQ(m->isRewardedAvailable(), c.admobAvailable || c.maxReady);
        // Taken after LoadAdMobRewarded, so loads from preparing the case do not count as reloads.
        int loads = admob.log.Count("Rewarded.LoadAd");
        m->ShowRewardedVideos();
        EXPECT_EQ(admob.log.Count("Rewarded.Show"), c.admobShows);
        EXPECT_EQ(max.log.Count("ShowRewardedAd"), c.maxShows);
        EXPECT_EQ(admob.log.Count("Rewarded.LoadAd") - loads, c.admobReloads);
        // A reload puts the AdMob ad out of reach until it reports loaded again.
        if (c.admobReloads) {
            EXPECT_FALSE(m->isAdmobRewardedAvailable);
        }
        Destroy(&m->gameObject());
        w.Step();
        admob.log.calls.clear();
        max.log.calls.clear();
        max.ready.clear();
        AudioListener::SetPause(false);
        AudioListener::SetVolume(1);
    }
}

// A shown AdMob rewarded ad is used up: a second tap before the reload finds
// nothing, whether or not game time runs (the timed reload waits for it).
TEST_F(ChoiceTest, AShownAdMobRewardedAdIsNoLongerAvailable) {
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale == 0 ? "game stopped" : "game running");
        StartBoth();
        LoadAdMobRewarded();
        m->ShowRewardedVideos();
        ASSERT_EQ(admob.log.Count("Rewarded.Show"), 1);
        // Showing clears the flag at once, without waiting for the close event.
        EXPECT_FALSE(m->isAdmobRewardedAvailable);
        EXPECT_FALSE(m->isRewardedAvailable()) << "the game shows its no-video notice";
        rewarded()->loaded = false;
        rewarded()->OnAdClosed.Raise();
        Time::SetTimeScale(scale);
        // Half a second is short of the one-second reload after a close, and with the scale at 0
        // that reload does not come at all.
        w.StepSeconds(0.5);
        EXPECT_FALSE(m->isRewardedAvailable());
        // A tap anyway: nothing is shown, and AdMob is asked for a new ad.
        int loads = admob.log.Count("Rewarded.LoadAd");
        // The tap itself sends the load, so a new ad can arrive even when stopped game time holds
        // up the timed reload.
        m->ShowRewardedVideos();
        EXPECT_EQ(admob.log.Count("Rewarded.Show"), 1);
        EXPECT_EQ(admob.log.Count("Rewarded.LoadAd"), loads + 1);
        LoadAdMobRewarded();
        EXPECT_TRUE(m->isRewardedAvailable());
        m->ShowRewardedVideos();
        EXPECT_EQ(admob.log.Count("Rewarded.Show"), 2);

        // The second pass leaves game time stopped; the scale is static and could carry over into
        // what runs next.
        Time::SetTimeScale(1);
        Destroy(&m->gameObject());
        w.Step();
        admob.log.calls.clear();
        AudioListener::SetPause(false);
        AudioListener::SetVolume(1);
    }
}

TEST_F(ChoiceTest, RewardedAvailabilityIsEitherNetwork) {
    StartBoth();
    EXPECT_FALSE(m->isRewardedAvailable());
    max.SetReady("Rewarded", m->RewardedAdUnitId, true);
    EXPECT_TRUE(m->isRewardedAvailable());
    max.SetReady("Rewarded", m->RewardedAdUnitId, false);
    LoadAdMobRewarded();
    EXPECT_TRUE(m->isRewardedAvailable());
    // A new request clears the AdMob flag until that ad reports loaded, and MAX was switched off
    // above, so neither is left.
    m->RequestRewardedAd();
    EXPECT_FALSE(m->isRewardedAvailable());
}

TEST_F(ChoiceTest, NothingReadyForARewardedVideoShowsNothingAndStaysUnavailable) {
    StartBoth();
    m->ShowRewardedVideos();
    EXPECT_FALSE(m->isAdmobRewardedAvailable);
    EXPECT_EQ(admob.log.Count("Rewarded.Show") + max.log.Count("ShowRewardedAd"), 0);
    EXPECT_TRUE(AudioPlaying());
}

TEST_F(ChoiceTest, BeforeAdMobHasStartedTheRewardedOperationsDoNothing) {
    StartManager();
    m->RequestRewardedAd();
    // With AdMob not started, the request logs no load and the show must not pause the audio.
    m->ShowAdmobRewardedVideo();
    EXPECT_EQ(admob.log.Count("Rewarded.LoadAd"), 0);
    EXPECT_TRUE(AudioPlaying());
}

TEST_F(ChoiceTest, RewardedInterstitialIsShownOnlyWhenReadyAndNeverTouchesAudio) {
    StartBoth();
    // Asked first while not ready, so the later count of 1 can come only from the second call.
    m->ShowRewardedInterstitialAd();
    EXPECT_EQ(max.log.Count("ShowRewardedInterstitialAd"), 0);
    max.SetReady("RewardedInterstitial", m->RewardedInterstitialAdUnitId, true);
    m->ShowRewardedInterstitialAd();
    EXPECT_EQ(max.log.Count("ShowRewardedInterstitialAd"), 1);
    EXPECT_TRUE(AudioPlaying());
}

}  // namespace
