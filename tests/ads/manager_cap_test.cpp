/*
 * Checks the minimum time between full-screen ads and the effect of RemoveAds on banners.
 * AskForInterstitial makes one ad ready, asks for it and closes it if it went up, so the tests can
 * space asks out in time and see which ones are shown.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "platform/core/Time.h"

using namespace pz;
using namespace pz::test;

namespace {

struct CapTest : AdsFixture {
    // Asks for one interstitial with an AdMob one loaded; true when it went up.
    bool AskForInterstitial() {
        interstitial()->loaded = true;
        int before = admob.log.Count("Interstitial.Show");
        m->ShowInterstitialAds();
        bool shown = admob.log.Count("Interstitial.Show") > before;
        if (shown) interstitial()->OnAdClosed.Raise();
        return shown;
    }
};

TEST_F(CapTest, TheGameGetsOneFullScreenAdInEachStretchOfTheCap) {
    struct Case { double cap; std::vector<double> askAt; std::vector<bool> shown; };
    // With a cap of 90, the ad at 91 restarts the clock: 100 is 9 seconds later and refused, 200
    // is 109 later and shown. The refused asks at 10 and 89 do not restart it.
    const Case cases[] = {
        {90, {0, 10, 89, 91, 100, 200}, {true, false, false, true, false, true}},
        {0, {0, 0.5, 1}, {true, true, true}},  // the old behaviour: every one asked for
        {30, {0, 29.9, 30.1}, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cap);
        StartBoth([&](MyAdsManager& mgr) {
            mgr.fullScreenAdCapSeconds = c.cap;
            mgr.isDebugLog = true;
        });
        double start = Time::unscaledTime();
        for (size_t i = 0; i < c.askAt.size(); ++i) {
            // Steps to a point counted from start, so overshoot from earlier steps does not add
            // up.
            w.StepSeconds(start + c.askAt[i] - Time::unscaledTime());
            EXPECT_EQ(AskForInterstitial(), c.shown[i]) << "asked at " << c.askAt[i];
        }
        Destroy(&m->gameObject());
        w.Step();
    }
    EXPECT_TRUE(w.log.Contains("Full-screen ad not shown"));
}

TEST_F(CapTest, ARewardedVideoTheChildAsksForIsNeverHeldBackButStartsTheClock) {
    StartBoth();
    ASSERT_TRUE(AskForInterstitial());
    LoadAdMobRewarded();
    m->ShowRewardedVideos();  // right after an interstitial: still shown
    EXPECT_EQ(admob.log.Count("Rewarded.Show"), 1);
    w.StepSeconds(95);
    LoadAdMobRewarded();
    m->ShowRewardedVideos();
    EXPECT_EQ(admob.log.Count("Rewarded.Show"), 2);
    // At the next ask the interstitial is about 105 seconds old and the second video 10.
    w.StepSeconds(10);
    EXPECT_FALSE(AskForInterstitial()) << "a video just watched counts as the latest full-screen ad";
}

TEST_F(CapTest, NoAdsTakesTheBannersAwayAtOnceAndKeepsThemAway) {
    StartBoth();
    banner()->OnAdLoaded.Raise();
    SaveData::Instance().RemoveAds = true;
    w.Step();
    EXPECT_EQ(admob.log.Count("Banner.Destroy"), 1);
    EXPECT_FALSE(m->bannerView);
    // Three ways a banner could return: a new request, a show call and the fallback to MAX after a
    // failure.
    m->RequestBannerView();
    m->ShowBanner();
    m->OnAdmobBannerAdFailToLoad();
    EXPECT_FALSE(m->bannerView);
    EXPECT_EQ(max.log.Count("ShowBanner"), 0);
}

}  // namespace
