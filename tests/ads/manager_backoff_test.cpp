/*
 * Checks how MAX loads are retried after they fail: the wait doubles with each failure up to 64
 * game seconds, and a successful load resets it. The BackoffTest cases run the same steps for
 * three formats, reaching events, load call and counter through the Format parameter. A last test
 * covers reloads after an ad is dismissed or fails to display, which follow fixed delays instead
 * of the counter.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "AdsFixture.h"

using namespace pz;
using namespace pz::test;

namespace {

// One MAX full-screen format: its notifications, its load call and its counter.
struct Format {
    // Also compared as text in the tests to spot the format that needs its own set-up, so a rename
    // has to be made there too.
    const char* name;
    // A pointer to member rather than a reference, because each test gets its own fixture and the
    // parameter is built before any of them.
    max::FullScreenCallbacks max::IMaxSdk::*events;
    const char* loadCall;
    int32_t MyAdsManager::*counter;
};
// Test output names the case rather than dumping its bytes.
void PrintTo(const Format& c, std::ostream* os) { *os << c.name; }

struct BackoffTest : AdsFixture, ::testing::WithParamInterface<Format> {
    max::FullScreenCallbacks& events() { return max.*(GetParam().events); }
    int loads() const { return max.log.Count(GetParam().loadCall); }
    // Fails the pending load and returns how many game seconds pass until the next one.
    double FailAndTimeNextLoad(max::ErrorCode code = max::ErrorCode::NoFill) {
        int before = loads();
        double failedAt = Time::time();
        events().OnAdLoadFailedEvent.Raise("unit", Error(code));
        // The limit of 70 lies above the longest expected wait of 64, so a missing reload ends in
        // a failed check and not an endless loop.
        w.StepUntil([&] { return loads() != before; }, 70);
        EXPECT_EQ(loads(), before + 1) << "no reload";
        return max.log.Times(GetParam().loadCall).back() - failedAt;
    }
};

TEST_P(BackoffTest, DelaysDoubleUpToSixtyFourAndASuccessStartsOver) {
    StartBoth();
    // The other two formats are loaded by StartBoth; this one needs the call before loads() can be
    // 1.
    if (std::string(GetParam().name) == "RewardedInterstitial") m->InitializeApplovinRewardedInterstitial();
    ASSERT_EQ(loads(), 1);
    const double frame = HeadlessWorld::kFrame;
    int n = 0;
    // The sixth failure reaches 64 and the seventh stays there, while the counter still climbs to
    // 7. The wait ends on a frame, hence the tolerance of one and a half frames.
    for (double expected : {2, 4, 8, 16, 32, 64, 64}) {
        EXPECT_NEAR(FailAndTimeNextLoad(), expected, 1.5 * frame) << "failure " << n + 1;
        EXPECT_EQ(m->*(GetParam().counter), ++n);
    }
    events().OnAdLoadedEvent.Raise("unit", Info());
    EXPECT_EQ(m->*(GetParam().counter), 0);
    EXPECT_NEAR(FailAndTimeNextLoad(max::ErrorCode::NetworkTimeout), 2, 1.5 * frame);
    EXPECT_EQ(m->*(GetParam().counter), 1);
}

TEST_P(BackoffTest, TheWaitIsGameTimeAndHoldsWhileTheGameIsStopped) {
    StartBoth();
    if (std::string(GetParam().name) == "RewardedInterstitial") m->InitializeApplovinRewardedInterstitial();
    events().OnAdLoadFailedEvent.Raise("unit", Error());
    // The two-second wait is already pending when game time stops; none of it may run during the
    // ten seconds stepped here.
    Time::SetTimeScale(0);
    w.StepSeconds(10);
    EXPECT_EQ(loads(), 1);
    Time::SetTimeScale(1);
    w.StepSeconds(2.1);
    EXPECT_EQ(loads(), 2);
}

TEST_P(BackoffTest, DisplayFailuresAndDismissalsLeaveTheCounterAlone) {
    StartBoth();
    if (std::string(GetParam().name) == "RewardedInterstitial") m->InitializeApplovinRewardedInterstitial();
    events().OnAdLoadFailedEvent.Raise("unit", Error());
    events().OnAdDisplayFailedEvent.Raise("unit", Error(), Info());
    events().OnAdHiddenEvent.Raise("unit", Info());
    EXPECT_EQ(m->*(GetParam().counter), 1);
}

INSTANTIATE_TEST_SUITE_P(
    MaxFormats, BackoffTest,
    ::testing::Values(Format{"Interstitial", &max::IMaxSdk::Interstitial, "LoadInterstitial",
                             &MyAdsManager::interstitialRetryAttempt},
                      Format{"Rewarded", &max::IMaxSdk::Rewarded, "LoadRewardedAd",
                             &MyAdsManager::rewardedRetryAttempt},
                      Format{"RewardedInterstitial", &max::IMaxSdk::RewardedInterstitial,
                             "LoadRewardedInterstitialAd", &MyAdsManager::rewardedInterstitialRetryAttempt}),
    [](const ::testing::TestParamInfo<Format>& i) { return std::string(i.param.name); });

TEST_F(AdsFixture, DismissalsReloadAtOnceOrAfterOneSecond) {
    StartBoth();
    m->InitializeApplovinRewardedInterstitial();
    max.Interstitial.OnAdHiddenEvent.Raise("u", Info());
    max.RewardedInterstitial.OnAdHiddenEvent.Raise("u", Info());
    max.Rewarded.OnAdHiddenEvent.Raise("u", Info());
    EXPECT_EQ(max.log.Count("LoadInterstitial"), 2);
    EXPECT_EQ(max.log.Count("LoadRewardedInterstitialAd"), 2);
    EXPECT_EQ(max.log.Count("LoadRewardedAd"), 1);
    // Steps of 0.95 and then 0.1 seconds put the one-second reload between the two checks.
    w.StepSeconds(0.95);
    EXPECT_EQ(max.log.Count("LoadRewardedAd"), 1);
    w.StepSeconds(0.1);
    EXPECT_EQ(max.log.Count("LoadRewardedAd"), 2);
    // Display failures reload every format at once.
    max.Rewarded.OnAdDisplayFailedEvent.Raise("u", Error(), Info());
    EXPECT_EQ(max.log.Count("LoadRewardedAd"), 3);
}

}  // namespace
