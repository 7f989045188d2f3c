#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StateFixture.h"
#include "state/LogEvents.h"
#include "state/Scenes.h"

using namespace pz;

namespace {

TEST(GameManagerTest, FreshProcessHasEveryMemberAtItsDefault) {
    GameManager& g = GameManager::Instance();
    EXPECT_FALSE(g.Initialized);
    EXPECT_EQ(g.objectivesAchieved, 0);
    EXPECT_EQ(g.selectedPlayer, 0);
    EXPECT_EQ(g.selectedLevel, 0);
    EXPECT_EQ(g.totalKills, 0);
    EXPECT_EQ(g.selectedTexture, 0);
    EXPECT_FALSE(g.showStats);
    EXPECT_EQ(g.pizzaIndex, 0);
}

TEST(GameManagerTest, OneInstanceCarriesChoicesUntilReset) {
    GameManager::Instance().pizzaIndex = 3;
    GameManager::Instance().Initialized = true;
    EXPECT_EQ(&GameManager::Instance(), &GameManager::Instance());
    EXPECT_EQ(GameManager::Instance().pizzaIndex, 3);
    GameManager::ResetForTests();
    EXPECT_EQ(GameManager::Instance().pizzaIndex, 0);
    EXPECT_FALSE(GameManager::Instance().Initialized);
}

TEST(SaveDataTest, InstanceStartsAtDefaultsAndIsKept) {
    SaveData& d = SaveData::Instance();
    EXPECT_EQ(&d, &SaveData::Instance());
    EXPECT_FALSE(d.RemoveAds);
    EXPECT_EQ(d.LevelsUnlocked, 1);
    EXPECT_EQ(d.EventsUnlocked, 0);
    EXPECT_EQ(d.SelectedAvatar, 0);
    EXPECT_EQ(d.ProfileName, "");
    EXPECT_FALSE(d.ProfileCreated);
    EXPECT_TRUE(d.isSound && d.isMusic && d.isVibration && d.isRightControls);
    EXPECT_EQ(d.Coins, 0);
    EXPECT_TRUE(d.Players.empty());
    EXPECT_TRUE(d.pizzaProps.empty());
    EXPECT_EQ(d.hashOfSaveData, "");
    EXPECT_EQ(PlayerProps{}, (PlayerProps{"", 0, 0, 0, true}));
    EXPECT_TRUE(PizzaProps{}.isLocked);
}

TEST(ScenesTest, EachValueLoadsTheSceneOfItsOwnName) {
    const std::vector<std::pair<Scenes, std::string>> table = {
        {Scenes::MySplashScreen, "MySplashScreen"},   {Scenes::MyMainMenu, "MyMainMenu"},
        {Scenes::MyLevelSelection, "MyLevelSelection"}, {Scenes::MyPlayerSelection, "MyPlayerSelection"},
        {Scenes::MyGamePlay, "MyGamePlay"},
    };
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(static_cast<int32_t>(table[i].first), int32_t(i));
        EXPECT_EQ(SceneName(table[i].first), table[i].second);
    }
    // A setting never set is 0, the splash.
    EXPECT_EQ(SceneName(Scenes{}), "MySplashScreen");
    EXPECT_EQ(SceneName(static_cast<Scenes>(7)), "7");
}

TEST(LogEventsTest, ReportsAcceptAnyTextAndRecordNothing) {
    pz::test::HeadlessWorld w;
    LogEvents& events = LogEvents::Instance();
    EXPECT_EQ(&events, &LogEvents::Instance());
    events.EventStarted("Game Play", "gameplay_1_started", "");
    events.EventCompleted("Level Selection", "level_selection_completed", "x");
    events.EventFailed("", "", "");
    events.Event("Player Selection", "player_selection_to_main_menu", std::string("\0\xff", 2));
    EXPECT_TRUE(w.log.entries.empty());
}

}  // namespace
