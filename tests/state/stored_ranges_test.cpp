#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "StateFixture.h"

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

TEST(StoredRangeEdgeTest, WithNothingToChooseFromThereIsNoIndex) {
    SaveData d;
    d.SelectedAvatar = 0;
    EXPECT_EQ(d.SelectedAvatarIndex(0), -1);
    EXPECT_EQ(d.UnlockedLevelCount(0), 0);
    EXPECT_EQ(d.UnlockedEventCount(-2), 0);
}

}  // namespace
