/*
 * Checks the state that belongs to the process and not to a scene: the run choices, the save
 * record, the save path and its observer, and the music controller. Such state must survive scene
 * loads, yet be back at its defaults whenever a new HeadlessWorld is made. That is why the tests
 * build a world before they read a singleton's defaults. Scene names and event reports are checked
 * here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StateFixture.h"
#include "frame/BgSoundController.h"
#include "platform/core/GameObject.h"
#include "state/LogEvents.h"
#include "state/Scenes.h"

using namespace pz;

namespace {

TEST(GameManagerTest, FreshProcessHasEveryMemberAtItsDefault) {
    // Built before the first read: it resets what earlier tests in the same process left behind.
    pz::test::HeadlessWorld w;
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

// What one scene chooses, the next scene reads: the run state outlives scene loads.
TEST(GameManagerTest, AChoiceMadeInOneSceneIsReadInTheNext) {
    pz::test::HeadlessWorld w;
    // Neither the default 0 nor the chosen 3, so a Reader scene that never ran is told apart from
    // a lost choice.
    int seen = -1;
    w.engine.RegisterScene("Chooser", [] { GameManager::Instance().pizzaIndex = 3; });
    w.engine.RegisterScene("Reader", [&seen] { seen = GameManager::Instance().pizzaIndex; });
    w.Load("Chooser");
    w.Load("Reader");
    EXPECT_EQ(seen, 3);
}

// A new test world is a new process: every process-wide object it finds is at
// its defaults, without the test naming any of them.
TEST(ProcessStateTest, ANewWorldFindsEveryProcessWideObjectFresh) {
    // These two outlive the first world, so the second can compare paths, and an observer left
    // behind would still have a valid counter to raise.
    std::string firstPath;
    int observed = 0;
    {
        pz::test::HeadlessWorld w;
        GameManager::Instance().Initialized = true;
        GameManager::Instance().selectedLevel = 4;
        SaveData::Instance().Coins = 900;
        SaveData::Instance().Players.push_back({"Chef", 1, 2, 3, false});
        firstPath = Vorn_SaveLoad::filePath();
        Vorn_SaveLoad::SetSaveObserver([&observed](const std::string&) { observed++; });
        w.engine.RegisterScene("Music", [] { GameObject::Create("Keeper")->AddComponent<BgSoundController>(); });
        w.Load("Music");
        // Makes sure the controller was really set, or finding it empty in the second world would
        // prove nothing.
        ASSERT_TRUE(BgSoundController::instance);
        Vorn_SaveLoad::SaveProgress();
        ASSERT_EQ(observed, 1);
    }
    pz::test::HeadlessWorld w;
    EXPECT_FALSE(GameManager::Instance().Initialized);
    EXPECT_EQ(GameManager::Instance().selectedLevel, 0);
    EXPECT_EQ(SaveData::Instance().Coins, 0);
    EXPECT_TRUE(SaveData::Instance().Players.empty());
    // The path is fixed at its first use, so it can follow the new world's folder only if making
    // that world also released the old path.
    EXPECT_EQ(Vorn_SaveLoad::filePath(), Files::Join(w.data.path, "SavedGame.json"));
    EXPECT_NE(Vorn_SaveLoad::filePath(), firstPath);
    EXPECT_FALSE(BgSoundController::instance);
    // A save in the second world would raise the count to 2 if the first observer were still
    // registered.
    Vorn_SaveLoad::SaveProgress();
    EXPECT_EQ(observed, 1) << "the first world's save observer is still called";
}

TEST(SaveDataTest, AFreshRecordHoldsTheFirstRunDefaults) {
    pz::test::HeadlessWorld w;
    SaveData& d = SaveData::Instance();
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
    // A default player or pizza is locked, so an entry has to be unlocked explicitly.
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
        // Ties the numbers to the table order, 0 to 4. Reordering the enum would change which
        // scene a stored number means.
        EXPECT_EQ(static_cast<int32_t>(table[i].first), int32_t(i));
        EXPECT_EQ(SceneName(table[i].first), table[i].second);
    }
    // A setting never set is 0, the splash.
    EXPECT_EQ(SceneName(Scenes{}), "MySplashScreen");
    // A value outside the five names gives its digits as text.
    EXPECT_EQ(SceneName(static_cast<Scenes>(7)), "7");
}

TEST(LogEventsTest, ReportsAcceptAnyTextAndRecordNothing) {
    pz::test::HeadlessWorld w;
    LogEvents& events = LogEvents::Instance();
    events.EventStarted("Game Play", "gameplay_1_started", "");
    events.EventCompleted("Level Selection", "level_selection_completed", "x");
    events.EventFailed("", "", "");
    // The length is given because the text starts with a zero byte; without it the string would
    // end there and be empty.
    events.Event("Player Selection", "player_selection_to_main_menu", std::string("\0\xff", 2));
    EXPECT_TRUE(w.log.entries.empty());
}

}  // namespace
