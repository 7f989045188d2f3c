/*
 * Calls the static functions of Vorn_AdsManager and checks what reaches the fake AdMob and MAX
 * networks through their call logs. StartBoth brings up a manager with both networks; a test then
 * prepares an ad, makes the facade call and compares log counts and audio state. With an empty
 * scene there is no manager, and the same call has to leave a warning instead.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/Vorn_AdsManager.h"

using namespace pz;
using namespace pz::test;

namespace {

struct FacadeTest : AdsFixture {};

TEST_F(FacadeTest, ShowInterstitialForwardsToTheManager) {
    StartBoth();
    LoadAdMobInterstitial();
    Vorn_AdsManager::ShowInterstitial();
    EXPECT_EQ(admob.log.Count("Interstitial.Show"), 1);
    EXPECT_TRUE(AudioPaused());
}

TEST_F(FacadeTest, RemovedAdsShowNothingAndLeaveTheManagerAlone) {
    StartBoth();
    LoadAdMobInterstitial();
    // MAX is ready as well, so a fallback to it would show up in its log.
    max.SetReady("Interstitial", m->InterstitialAdUnitId, true);
    SaveData::Instance().RemoveAds = true;
    // Starting and loading have already written to the logs, so their sizes are taken here and
    // compared after the call.
    auto admobCalls = admob.log.calls.size(), maxCalls = max.log.calls.size();
    FakeInterstitialAd* before = interstitial();
    Vorn_AdsManager::ShowInterstitial();
    EXPECT_EQ(admob.log.calls.size(), admobCalls);
    EXPECT_EQ(max.log.calls.size(), maxCalls);
    EXPECT_EQ(interstitial(), before);
    EXPECT_TRUE(AudioPlaying());
}

TEST_F(FacadeTest, WithoutAManagerEachCallWarnsExactlyOnce) {
    w.EmptyScene();
    // Expected totals run 1, 2, 3, so a warning given just the first time would fail on the second
    // pass.
    for (int call = 1; call <= 3; ++call) {
        Vorn_AdsManager::ShowInterstitial();
        EXPECT_EQ(w.log.Count("MyAdsManager Instance Not Found !"), call);
    }
    ASSERT_EQ(w.log.entries.size(), 3u);
    EXPECT_EQ(w.log.entries[0].level, LogLevel::Warning);
    EXPECT_EQ(w.log.entries[0].text, "MyAdsManager Instance Not Found !");
}

TEST_F(FacadeTest, ARewardedVideoPlaysWhenOneIsReadyAndSaysSoWhenNot) {
    StartBoth();
    Vorn_AdsManager::ShowRewardedVideo(0, "Game Play");
    EXPECT_EQ(admob.log.Count("Rewarded.Show"), 0);
    EXPECT_TRUE(w.log.Contains("no rewarded video ready for Game Play"));
    LoadAdMobRewarded();
    SaveData::Instance().RemoveAds = true;  // asked for by the child: plays anyway
    Vorn_AdsManager::ShowRewardedVideo(0, "Game Play");
    EXPECT_EQ(admob.log.Count("Rewarded.Show"), 1);
}

TEST_F(FacadeTest, TheOtherOperationsDoNothing) {
    StartBoth();
    // The failed AdMob banner puts the MAX one up, so HideBanner would have something to hide.
    banner()->OnAdFailedToLoad.Raise(admob::AdError{});
    auto admobCalls = admob.log.calls.size(), maxCalls = max.log.calls.size();
    Vorn_AdsManager::ShowBanner(1, "MainMenu");
    Vorn_AdsManager::HideBanner();
    Vorn_AdsManager::RemoveAdvertisements();
    EXPECT_EQ(admob.log.calls.size(), admobCalls);
    EXPECT_EQ(max.log.calls.size(), maxCalls);
    EXPECT_FALSE(SaveData::Instance().RemoveAds);
    EXPECT_TRUE(w.log.entries.size() == 1u);  // "MAX SDK Initialized" only
}

}  // namespace
