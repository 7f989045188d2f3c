/*
 * Checks that prizes claimed from the timed rewards are added to a counter in PlayerPrefs and
 * reach the disk at each claim. Both components sit on one object, and the counter hears claims
 * only while it is enabled.
 */
#include <gtest/gtest.h>

#include "ads/IntegrationTimedRewards.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/data/PlayerPrefs.h"
#include "platform/services/TimedRewards.h"
#include "state/SettingsKeys.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

struct TimedRewardsIntegrationTest : ::testing::Test {
    HeadlessWorld w;
    Ref<TimedRewards> rewards;
    Ref<IntegrationTimedRewards> counter;

    void Open() {
        w.engine.RegisterScene("Menu", [this] {
            GameObject* go = GameObject::Create("Gifts");
            auto* r = go->AddComponent<TimedRewards>();
            r->prizes = {{"Stars", 50}, {"Stars", 100}};
            // No waiting time, so a test can claim twice in a row.
            r->countdownSeconds = 0;
            rewards = r;
            counter = go->AddComponent<IntegrationTimedRewards>();
        });
        w.Load("Menu");
    }
    // Reads the file itself, not the values in memory; -1 means that the file or the key is
    // missing.
    int StoredOnDisk() {
        std::string text, error;
        if (!Files::ReadAllText(Files::Join(w.data.path, "settings.json"), text, error)) return -1;
        return Json::parse(text).value(settings_keys::kReward, -1);
    }
};

TEST_F(TimedRewardsIntegrationTest, ClaimsAddUpInTheStoredCounterSavedEachTime) {
    PlayerPrefs::SetInt(settings_keys::kReward, 7);
    Open();
    ASSERT_TRUE(rewards->ClaimPrize());
    // 7 stored before plus the first prize of 50; the second prize of 100 then makes 157.
    EXPECT_EQ(StoredOnDisk(), 57);
    ASSERT_TRUE(rewards->ClaimPrize());
    EXPECT_EQ(StoredOnDisk(), 157);
    EXPECT_EQ(PlayerPrefs::GetInt(settings_keys::kReward), 157);
    EXPECT_TRUE(w.log.Contains("Stars"));
    EXPECT_TRUE(w.log.Contains("100"));
}

TEST_F(TimedRewardsIntegrationTest, ListensOnlyWhileEnabled) {
    Open();
    EXPECT_EQ(rewards->subscriberCount(), 1u);
    counter->SetEnabled(false);
    EXPECT_EQ(rewards->subscriberCount(), 0u);
    rewards->ClaimPrize();
    EXPECT_EQ(PlayerPrefs::GetInt(settings_keys::kReward, 0), 0);
    counter->SetEnabled(true);
    rewards->ClaimPrize();
    // The claim made while disabled used up the 50, so this one brings the second prize, 100, and
    // the missed 50 is not added afterwards.
    EXPECT_EQ(PlayerPrefs::GetInt(settings_keys::kReward, 0), 100);
}

TEST_F(TimedRewardsIntegrationTest, WithoutTimedRewardsItSaysSo) {
    w.engine.RegisterScene("Bare", [] { GameObject::Create("Counter")->AddComponent<IntegrationTimedRewards>(); });
    w.Load("Bare");
    EXPECT_TRUE(w.log.Contains("no timed rewards in the scene"));
}

}  // namespace
