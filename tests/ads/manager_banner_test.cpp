/*
 * Checks which banner the manager shows or hides: AdMob's while it counts as loaded, otherwise the
 * MAX one as a fallback. Tests raise load and failure events on the fake AdMob banner, which set
 * or clear isAdmobBannerLoaded, and then read both networks' logs; isBannerShowing tracks the MAX
 * banner. Other tests cover a failure that comes before MAX has started, banner replacement, the
 * position a scene's slot asks for, and the MRec toggle.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/BannerSlot.h"

using namespace pz;
using namespace pz::test;

namespace {

struct BannerTest : AdsFixture {};

TEST_F(BannerTest, AdMobBannerLoadedIsShownAndHiddenByItself) {
    StartBoth();
    banner()->OnAdLoaded.Raise();
    EXPECT_TRUE(m->isAdmobBannerLoaded);
    EXPECT_EQ(admob.log.Count("Banner.Show"), 0);  // no show call at start-up
    m->ShowBanner();
    m->HideBanner();
    EXPECT_EQ(admob.log.Count("Banner.Show"), 1);
    EXPECT_EQ(admob.log.Count("Banner.Hide"), 1);
    EXPECT_EQ(max.log.Count("ShowBanner") + max.log.Count("HideBanner"), 0);
}

TEST_F(BannerTest, AdMobBannerFailureShowsTheMaxBannerOnce) {
    StartBoth();
    banner()->OnAdFailedToLoad.Raise(admob::AdError{3, "No fill"});
    EXPECT_FALSE(m->isAdmobBannerLoaded);
    EXPECT_TRUE(m->isBannerShowing);
    EXPECT_EQ(max.log.Count("ShowBanner"), 1);
    EXPECT_EQ(max.units.back(), m->BannerAdUnitId);
    // With isBannerShowing already true, neither a second failure nor a direct request may reach
    // MAX again.
    banner()->OnAdFailedToLoad.Raise(admob::AdError{3, "No fill"});
    m->ShowBanner();
    EXPECT_EQ(max.log.Count("ShowBanner"), 1);
    m->HideBanner();
    m->HideBanner();
    EXPECT_EQ(max.log.Count("HideBanner"), 1);
    EXPECT_FALSE(m->isBannerShowing);
}

// AdMob's banner fails while MAX is still starting: the fallback waits for MAX
// to make its banner, unless something changed the wish meanwhile.
TEST_F(BannerTest, AnAdMobFailureBeforeMaxIsReadyShowsTheMaxBannerOnceItIsMade) {
    struct Case {
        const char* name;
        std::function<void(BannerTest&)> meanwhile;  // between the failure and MAX's start
        bool shown;
    };
    const Case cases[] = {
        {"nothing else", [](BannerTest&) {}, true},
        {"asked again", [](BannerTest& t) { t.m->ShowBanner(); }, true},
        {"hidden meanwhile", [](BannerTest& t) { t.m->HideBanner(); }, false},
        {"AdMob loaded meanwhile",
         [](BannerTest& t) {
             // The new request makes banner() return the fresh view, and its load drops the
             // pending MAX fallback.
             t.m->RequestBannerView();
             t.banner()->OnAdLoaded.Raise();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts below are absolute, so each case starts with an empty MAX log.
        max.log.calls.clear();
        StartManager();
        // AdMob finishes starting first and MAX gets its event later, which opens the gap that the
        // cases act in.
        admob.FinishInitialization();
        banner()->OnAdFailedToLoad.Raise(admob::AdError{3, "No fill"});
        EXPECT_FALSE(m->isBannerShowing) << "nothing is on screen yet";
        c.meanwhile(*this);
        EXPECT_EQ(max.log.Count("ShowBanner"), 0);
        max.OnSdkInitializedEvent.Raise(max::SdkConfiguration{});
        EXPECT_EQ(m->isBannerShowing, c.shown);
        auto names = max.log.Names();
        // MAX start-up may log other calls too, so just the tail is compared: three names when the
        // banner is shown, two when not.
        std::vector<std::string> last(names.end() - (c.shown ? 3 : 2), names.end());
        std::vector<std::string> expected = {"CreateBanner", "SetBannerBackgroundColor"};
        if (c.shown) expected.push_back("ShowBanner");
        EXPECT_EQ(last, expected) << "made, then shown";
        // Now that MAX is ready a later failure shows it at once, and never twice.
        banner()->OnAdFailedToLoad.Raise(admob::AdError{3, "No fill"});
        banner()->OnAdFailedToLoad.Raise(admob::AdError{3, "No fill"});
        // In the cases that stayed hidden, the first of these failures shows the banner; in the
        // others it is already up. Both end at a count of 1.
        EXPECT_EQ(max.log.Count("ShowBanner"), 1);
        EXPECT_TRUE(m->isBannerShowing);
        Destroy(&m->gameObject());
        w.Step();
    }
}

TEST_F(BannerTest, WhileAdMobCountsAsLoadedTheMaxBannerIsLeftAsItIs) {
    StartBoth();
    banner()->OnAdFailedToLoad.Raise(admob::AdError{});
    ASSERT_TRUE(m->isBannerShowing);
    // A later banner request loads; hiding now hides AdMob's, MAX's stays.
    m->RequestBannerView();
    banner()->OnAdLoaded.Raise();
    m->HideBanner();
    // Both direct MAX calls have no effect while AdMob counts as loaded, so the log keeps one show
    // and no hide.
    m->HideApplovinBanner();
    m->ShowApplovinBanner();
    EXPECT_EQ(admob.log.Count("Banner.Hide"), 1);
    EXPECT_EQ(max.log.Count("HideBanner"), 0);
    EXPECT_EQ(max.log.Count("ShowBanner"), 1);
    EXPECT_TRUE(m->isBannerShowing);
}

TEST_F(BannerTest, RequestingABannerReplacesTheOldOneAndDestroyForgetsIt) {
    StartBoth();
    m->RequestBannerView();
    EXPECT_EQ(admob.log.Count("CreateBannerView"), 2);
    // Third from the end: the old view is destroyed before the calls that make the new one.
    EXPECT_EQ(admob.log.Names().at(admob.log.calls.size() - 3), "Banner.Destroy");  // the old one first
    banner()->OnAdLoaded.Raise();
    m->DestroyBannerAd();
    EXPECT_EQ(m->bannerView, nullptr);
    EXPECT_TRUE(m->isAdmobBannerLoaded);  // never cleared by destroying
    m->ShowBanner();  // no AdMob view left: the MAX banner is not shown while AdMob counts as loaded
    EXPECT_EQ(max.log.Count("ShowBanner"), 0);
}

TEST_F(BannerTest, WithoutAnyAdMobBannerShowBannerFallsBackToMax) {
    // AdMob does not finish starting here, so there is no view and no loaded flag.
    StartManager();
    max.OnSdkInitializedEvent.Raise(max::SdkConfiguration{});
    m->ShowBanner();
    EXPECT_EQ(max.log.Count("ShowBanner"), 1);
}

TEST_F(BannerTest, TheBannerGoesWhereTheScenesSlotSaysAndBackWithoutOne) {
    // This is the manager's own position, used when the scene has no slot.
    StartBoth([](MyAdsManager& mgr) { mgr.AdmobBannerPosition = admob::AdPosition::Bottom; });
    w.Step();
    ASSERT_TRUE(banner());
    EXPECT_EQ(banner()->position, admob::AdPosition::Bottom);
    int requested = admob.log.Count("CreateBannerView");

    w.EmptyScene("TopScene");
    // The slot's position is set before the step in which the manager asks for the banner again.
    GameObject::Create("Slot")->AddComponent<BannerSlot>()->position = admob::AdPosition::Top;
    w.Step();
    EXPECT_EQ(admob.log.Count("CreateBannerView"), requested + 1);
    EXPECT_EQ(banner()->position, admob::AdPosition::Top);
    w.Step(3);
    EXPECT_EQ(admob.log.Count("CreateBannerView"), requested + 1) << "asked for once per scene";

    // This scene has no slot, so the position falls back to the manager's Bottom rather than
    // keeping Top from the last scene.
    w.EmptyScene("Plain");
    w.Step();
    EXPECT_EQ(banner()->position, admob::AdPosition::Bottom);
}

TEST_F(BannerTest, MRecTogglesBetweenShownAndHidden) {
    StartBoth();
    m->InitializeMRecAds();
    EXPECT_EQ(max.mrecPosition, max::AdViewPosition::BottomCenter);
    m->ToggleMRecVisibility();
    EXPECT_TRUE(m->isMRecShowing);
    EXPECT_EQ(max.log.Count("ShowMRec"), 1);
    m->ToggleMRecVisibility();
    EXPECT_FALSE(m->isMRecShowing);
    EXPECT_EQ(max.log.Count("HideMRec"), 1);
    EXPECT_EQ(max.units.back(), m->MRecAdUnitId);
}

}  // namespace
