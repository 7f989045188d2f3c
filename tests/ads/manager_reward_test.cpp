#include <gtest/gtest.h>

#include <ostream>

#include "AdsFixture.h"

using namespace pz;
using namespace pz::test;

namespace {

// The two ways a network says the player earned the reward.
struct Earn {
    const char* name;
    std::function<void(AdsFixture&)> earn;
};
// Test output names the case rather than dumping its bytes.
void PrintTo(const Earn& c, std::ostream* os) { *os << c.name; }

struct RewardTest : AdsFixture, ::testing::WithParamInterface<Earn> {
    void EarnNow() { GetParam().earn(*this); }
};

TEST_P(RewardTest, ListenersAreCalledOnceInOrderHalfASecondLater) {
    StartBoth();
    std::vector<std::string> calls;
    m->onRewardedVideoAdCompletedEvent.Add([&] { calls.push_back("first"); });
    m->onRewardedVideoAdCompletedEvent.Add([&] { calls.push_back("second"); });
    EarnNow();
    w.StepSeconds(0.45);
    EXPECT_TRUE(calls.empty());
    w.StepSeconds(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    w.StepSeconds(3);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_P(RewardTest, AListenerThatLeftMeanwhileGetsNothing) {
    StartBoth();
    int first = 0, second = 0;
    auto token = m->onRewardedVideoAdCompletedEvent.Add([&] { first++; });
    m->onRewardedVideoAdCompletedEvent.Add([&] { second++; });
    EarnNow();
    w.StepSeconds(0.2);
    EXPECT_TRUE(m->onRewardedVideoAdCompletedEvent.Remove(token));
    EXPECT_FALSE(m->onRewardedVideoAdCompletedEvent.Remove(token));  // gone already: nothing changes
    w.StepSeconds(0.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_P(RewardTest, StoppedGameTimeDoesNotHoldTheDelivery) {
    // A level's end panel stops the game clock; the reward of a video watched
    // over it still arrives, half a second of real time later.
    StartBoth();
    int rewards = 0;
    m->onRewardedVideoAdCompletedEvent.Add([&] { rewards++; });
    Time::SetTimeScale(0);
    EarnNow();
    w.StepSeconds(0.45);
    EXPECT_EQ(rewards, 0);
    w.StepSeconds(0.1);
    EXPECT_EQ(rewards, 1);
    Time::SetTimeScale(1);
    w.StepSeconds(2);
    EXPECT_EQ(rewards, 1);
}

TEST_P(RewardTest, WithNoListenerTheRewardIsDropped) {
    StartBoth();
    EarnNow();
    w.StepSeconds(1);
    int late = 0;
    m->onRewardedVideoAdCompletedEvent.Add([&] { late++; });
    w.StepSeconds(1);
    EXPECT_EQ(late, 0);
}

INSTANTIATE_TEST_SUITE_P(
    BothNetworks, RewardTest,
    ::testing::Values(Earn{"AdMob", [](AdsFixture& f) { f.rewarded()->OnUserEarnedReward.Raise(admob::Reward{"coins", 10}); }},
                      Earn{"Max", [](AdsFixture& f) {
                               f.max.Rewarded.OnAdReceivedRewardEvent.Raise("u", max::Reward{"coins", 10}, Info());
                           }}),
    [](const ::testing::TestParamInfo<Earn>& i) { return std::string(i.param.name); });

TEST_F(AdsFixture, AListenerMayLeaveWhileBeingCalledAndTheOthersStillHearIt) {
    StartBoth();
    std::vector<int> calls;
    AdEvent<>::Token second = 0;
    auto& event = m->onRewardedVideoAdCompletedEvent;
    event.Add([&] {
        calls.push_back(1);
        event.Remove(second);  // the next one has left before its turn
    });
    second = event.Add([&] { calls.push_back(2); });
    event.Add([&] { calls.push_back(3); });
    m->GiveReward();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST_F(AdsFixture, AdMobRewardedCloseReloadsAfterOneSecondOfGameTime) {
    StartBoth();
    LoadAdMobRewarded();
    m->ShowRewardedVideos();
    rewarded()->OnUserEarnedReward.Raise(admob::Reward{});
    rewarded()->OnAdClosed.Raise();
    EXPECT_FALSE(m->isAdmobRewardedAvailable);  // used up by the show
    int loads = admob.log.Count("Rewarded.LoadAd");
    w.StepSeconds(0.95);
    EXPECT_EQ(admob.log.Count("Rewarded.LoadAd"), loads);
    w.StepSeconds(0.1);
    EXPECT_EQ(admob.log.Count("Rewarded.LoadAd"), loads + 1);
    EXPECT_FALSE(m->isAdmobRewardedAvailable);
    EXPECT_EQ(admob.log.Count("CreateRewardedAd"), 1);  // one rewarded object for the whole run
}

}  // namespace
