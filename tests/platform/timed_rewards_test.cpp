#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Time.h"
#include "platform/core/ProcessState.h"
#include "platform/data/Files.h"
#include "platform/data/PlayerPrefs.h"
#include "platform/services/TimedRewards.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

struct TimedRewardsTest : ::testing::Test {
    HeadlessWorld w;
    Ref<TimedRewards> rewards;

    void Open(float countdown, std::vector<TimedPrize> prizes = {{"Stars", 50}, {"Stars", 100}, {"Gems", 1}}) {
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
    Open(0, {});
    EXPECT_FALSE(rewards->canClaim());
    EXPECT_FALSE(rewards->ClaimPrize());
}

TEST_F(TimedRewardsTest, OneLiveInstance) {
    Open(10);
    EXPECT_EQ(TimedRewards::Instance(), rewards.get());
    GameObject::Create("Second")->AddComponent<TimedRewards>();
    EXPECT_TRUE(w.log.Contains("another one is live; this one removes itself"));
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
    w.Step();
    EXPECT_EQ(TimedRewards::Instance(), next);
}

}  // namespace

namespace {

// A kept gift goes on while the menu is left, on the run's real-time clock,
// and a new run goes on from what was left.
struct KeptTimedRewardsTest : TimedRewardsTest {
    void OpenKept(float countdown) {
        w.engine.RegisterScene("Menu", [=, this] {
            auto* r = GameObject::Create("Gifts")->AddComponent<TimedRewards>();
            r->prizes = {{"Coins", 50}, {"Coins", 100}};
            r->countdownSeconds = countdown;
            r->persistKey = "GiftTimer";
            rewards = r;
        });
        w.Load("Menu");
        w.Step();
    }
    void NewRun() { ProcessState::ResetAll(); }
    int StoredLeft() {
        return SettingsStore(Files::Join(w.data.path, "settings.json")).GetInt("GiftTimer.SecondsLeft", -1);
    }
};

TEST_F(KeptTimedRewardsTest, TheCountdownSurvivesLeavingAndQuitting) {
    OpenKept(30);
    EXPECT_EQ(rewards->CountdownText(), "00 : 30");
    w.engine.RegisterScene("Elsewhere", [] {});
    w.Load("Elsewhere");
    w.Step();
    EXPECT_EQ(StoredLeft(), 30);
    w.StepSeconds(12);  // another scene: the gift's countdown goes on
    OpenKept(30);
    EXPECT_EQ(rewards->CountdownText(), "00 : 18");

    // Leaving keeps what is left; a new run goes on from there.
    w.Load("Elsewhere");
    w.Step();
    EXPECT_EQ(StoredLeft(), 18);
    NewRun();
    OpenKept(30);
    EXPECT_EQ(rewards->CountdownText(), "00 : 18");
    w.StepSeconds(18.1);
    ASSERT_TRUE(rewards->canClaim());
    EXPECT_TRUE(rewards->ClaimPrize());
    NewRun();
    OpenKept(30);
    EXPECT_EQ(rewards->nextPrize(), 1) << "the next prize is kept too";
    EXPECT_EQ(rewards->CountdownText(), "00 : 30");
    // A stored value past the countdown (another version's, a hand edit) never stretches it.
    PlayerPrefs::SetInt("GiftTimer.SecondsLeft", 99999);
    NewRun();
    w.Load("Elsewhere");
    w.Step();
    PlayerPrefs::SetInt("GiftTimer.SecondsLeft", 99999);
    OpenKept(30);
    EXPECT_EQ(rewards->CountdownText(), "00 : 30");
}

}  // namespace
