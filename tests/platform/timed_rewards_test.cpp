/*
 * Drives a TimedRewards component through its cycle of counting down, becoming claimable, handing
 * out a prize and counting again, and checks the rule of one live instance. The fixture builds the
 * component inside a registered scene, so a test calls Open before it touches rewards, then moves
 * time on with StepSeconds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Time.h"
#include "platform/services/TimedRewards.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

struct TimedRewardsTest : ::testing::Test {
    HeadlessWorld w;
    Ref<TimedRewards> rewards;

    void Open(float countdown, std::vector<TimedPrize> prizes = {{"Stars", 50}, {"Stars", 100}, {"Gems", 1}}) {
        // The builder runs when the scene loads, so it holds its own copies of the prizes and the
        // countdown; rewards is filled by the time Load returns.
        w.engine.RegisterScene("Menu", [=, this] {
            auto* r = GameObject::Create("Gifts")->AddComponent<TimedRewards>();
            r->prizes = prizes;
            r->countdownSeconds = countdown;
            rewards = r;
        });
        w.Load("Menu");
    }
};

TEST_F(TimedRewardsTest, CountsDownInRealTimeThenClaimsInTurn) {
    Open(3);
    std::vector<int> claimed;
    rewards->Subscribe([&](int32_t i) { claimed.push_back(i); });
    EXPECT_FALSE(rewards->canClaim());
    EXPECT_EQ(rewards->CountdownText(), "00 : 03");
    EXPECT_FALSE(rewards->ClaimPrize());
    Time::SetTimeScale(0);  // a paused game does not hold the gift back
    w.StepSeconds(2.5);
    // The seconds are rounded up: with 0.5 s left the text still says 01, so it does not show zero
    // while the gift is locked.
    EXPECT_EQ(rewards->CountdownText(), "00 : 01");
    w.StepSeconds(0.6);
    EXPECT_TRUE(rewards->canClaim());
    EXPECT_TRUE(rewards->ClaimPrize());
    EXPECT_FALSE(rewards->canClaim());  // counting again
    w.StepSeconds(3.1);
    rewards->ClaimPrize();
    w.StepSeconds(3.1);
    rewards->ClaimPrize();
    w.StepSeconds(3.1);
    rewards->ClaimPrize();
    // The fourth claim wraps round to prize 0. The refused claim at the start told no subscriber
    // and used up no turn.
    EXPECT_EQ(claimed, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(TimedRewardsTest, PrizeLookupAndSubscriptions) {
    Open(0);
    EXPECT_EQ(rewards->GetPrize(1)->amount, 100);
    EXPECT_EQ(rewards->GetPrize(2)->unitName, "Gems");
    EXPECT_EQ(rewards->GetPrize(3), nullptr);
    EXPECT_EQ(rewards->GetPrize(-1), nullptr);
    int calls = 0;
    int token = rewards->Subscribe([&](int32_t) { ++calls; });
    rewards->ClaimPrize();
    rewards->Unsubscribe(token);
    rewards->ClaimPrize();
    EXPECT_EQ(calls, 1);
}

TEST_F(TimedRewardsTest, NoPrizesNothingToClaim) {
    // With no countdown to wait for, the empty list alone is what refuses the claim.
    Open(0, {});
    EXPECT_FALSE(rewards->canClaim());
    EXPECT_FALSE(rewards->ClaimPrize());
}

TEST_F(TimedRewardsTest, OneLiveInstance) {
    Open(10);
    EXPECT_EQ(TimedRewards::Instance(), rewards.get());
    GameObject::Create("Second")->AddComponent<TimedRewards>();
    EXPECT_TRUE(w.log.Contains("another one is live; this one removes itself"));
    // The warning comes at once, while the step gives the second one's removal time to finish; the
    // first must still be the instance afterwards.
    w.Step();
    EXPECT_EQ(TimedRewards::Instance(), rewards.get());
    w.EmptyScene("Elsewhere");
    EXPECT_EQ(TimedRewards::Instance(), nullptr);
}

// The same live test as every single-instance rule: one whose parent object is
// on its way out counts as absent, so a new one may take over in that frame.
TEST_F(TimedRewardsTest, OneUnderAParentBeingDestroyedIsNoLongerLive) {
    w.EmptyScene("Menu");
    GameObject* panel = GameObject::Create("Panel");
    auto* first = GameObject::Create("Gifts", panel)->AddComponent<TimedRewards>();
    EXPECT_EQ(TimedRewards::Instance(), first);
    Destroy(panel);
    EXPECT_EQ(TimedRewards::Instance(), nullptr);
    auto* next = GameObject::Create("NewGifts")->AddComponent<TimedRewards>();
    EXPECT_EQ(TimedRewards::Instance(), next);
    // The step completes the destruction of the first one, which must not clear the instance its
    // successor has taken over.
    w.Step();
    EXPECT_EQ(TimedRewards::Instance(), next);
}

}  // namespace
