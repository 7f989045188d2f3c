#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "StateFixture.h"
#include "support/SaveFile.h"
#include "state/Coins.h"

using namespace pz;
using pz::test::SavedGame;
using pz::test::SavedGameText;
using pz::test::StateTest;

namespace {

using StoredRangeTest = StateTest;

// Out-of-range numbers in the file load as they are and are saved back as they
// are; whoever uses them as an index or a count gets one inside its range.
TEST_F(StoredRangeTest, OutOfRangeIndicesAndCountsLoadAsTheyAreAndAreUsedWithinRange) {
    constexpr int kAvatars = 4, kLevels = 10, kEvents = 3;
    struct Case {
        int selectedAvatar, levelsUnlocked, eventsUnlocked;
        int avatarShown, levelsOpen, eventsOpen;
    };
    const std::vector<Case> cases = {
        {2, 5, 1, 2, 5, 1},                            // in range: as stored
        {0, 1, 0, 0, 1, 0},                            // the first-run values
        {3, 10, 3, 3, 10, 3},                          // the last of each
        {-5, 0, -1, 0, 1, 0},                          // below: the first avatar, the first level
        {4, -3, 4, 0, 1, 3},                           // one past the avatars; events beyond
        {INT_MIN, INT_MIN, INT_MIN, 0, 1, 0},
        {INT_MAX, INT_MAX, INT_MAX, 0, kLevels, kEvents},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.selectedAvatar) + " " + std::to_string(c.levelsUnlocked) + " " +
                     std::to_string(c.eventsUnlocked));
        Json file = {{"SelectedAvatar", c.selectedAvatar},
                     {"LevelsUnlocked", c.levelsUnlocked},
                     {"EventsUnlocked", c.eventsUnlocked}};
        WriteFile(file.dump());
        w.log.entries.clear();
        Vorn_SaveLoad::LoadProgress();
        EXPECT_EQ(Warnings(), 0);
        const SaveData& d = SaveData::Instance();
        EXPECT_EQ(d.SelectedAvatar, c.selectedAvatar);
        EXPECT_EQ(d.LevelsUnlocked, c.levelsUnlocked);
        EXPECT_EQ(d.SelectedAvatarIndex(kAvatars), c.avatarShown);
        EXPECT_EQ(d.UnlockedLevelCount(kLevels), c.levelsOpen);
        EXPECT_EQ(d.UnlockedEventCount(kEvents), c.eventsOpen);

        // A later save writes them back untouched, and that file loads again.
        Vorn_SaveLoad::SaveProgress();
        Json saved = SavedGame();
        EXPECT_EQ(saved["SelectedAvatar"], c.selectedAvatar);
        EXPECT_EQ(saved["LevelsUnlocked"], c.levelsUnlocked);
        EXPECT_EQ(saved["EventsUnlocked"], c.eventsUnlocked);
        EXPECT_TRUE(IsLowerHex64(saved["hashOfSaveData"]));
        Vorn_SaveLoad::LoadProgress();
        EXPECT_EQ(Warnings(), 0);
    }
}

TEST(CoinsTest, EarningHoldsAtTheTopSpendingNeverTakesMoreThanIsThere) {
    struct Case { int32_t balance; int64_t change; int32_t earned; bool spent; int32_t afterSpend; };
    const Case cases[] = {
        {300, 1000, 1300, false, 300},
        {2147483000, 1000, INT_MAX, true, 2147482000},      // a rewarded video on a full purse
        {INT_MAX, 1, INT_MAX, true, INT_MAX - 1},
        {INT_MAX, INT64_MAX, INT_MAX, false, INT_MAX},
        {100, 100, 200, true, 0},                            // the exact price
        {99, 100, 199, false, 99},
        {-5, 300, 300, false, -5},                           // a damaged balance starts over from nothing
        {INT_MIN, 1, 1, false, INT_MIN},
        {500, 0, 500, true, 500},
        {500, -200, 500, false, 500},                        // nothing negative is earned or spent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " " + std::to_string(c.change));
        EXPECT_EQ(Coins::Added(c.balance, c.change), c.earned);
        int32_t b = c.balance;
        EXPECT_EQ(Coins::Spend(b, c.change), c.spent);
        EXPECT_EQ(b, c.afterSpend);
    }
    EXPECT_EQ(Coins::Shown(-1), "000");
    EXPECT_EQ(Coins::Shown(INT_MIN), "000");
    EXPECT_EQ(Coins::Shown(0), "000") << "one rule with every other counter";
    EXPECT_EQ(Coins::Shown(INT_MAX), "2147483647");
}

// A stored negative balance is not mended on load: it stays as stored until
// the next earning.
TEST_F(StoredRangeTest, ANegativeBalanceLoadsAndIsSavedBackAsStored) {
    WriteFile(Json{{"Coins", -40}}.dump());
    Vorn_SaveLoad::LoadProgress();
    EXPECT_EQ(SaveData::Instance().Coins, -40);
    Vorn_SaveLoad::SaveProgress();
    EXPECT_EQ(test::SavedGame()["Coins"], -40);
}

TEST(StoredRangeEdgeTest, WithNothingToChooseFromThereIsNoIndex) {
    SaveData d;
    d.SelectedAvatar = 0;
    EXPECT_EQ(d.SelectedAvatarIndex(0), -1);
    EXPECT_EQ(d.UnlockedLevelCount(0), 0);
    EXPECT_EQ(d.UnlockedEventCount(-2), 0);
}

}  // namespace
