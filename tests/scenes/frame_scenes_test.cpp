#include <gtest/gtest.h>

#include <string>

#include "frame/BgSoundController.h"
#include "frame/Vorn_GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/scene/UI.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GameScenes.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/Scenes.h"
#include "state/Vorn_SaveLoad.h"
#include "support/HeadlessWorld.h"
#include "support/SaveFile.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

struct FrameScenesTest : ::testing::Test {
    HeadlessWorld w;

    void SetUp() override {
        RegisterGameScenes(w.engine);
    }
    void Start(Scenes s) {
        w.Load(SceneName(s));
        w.Step();
    }
    std::string scene() const { return SceneManager::ActiveSceneName(); }
    // Steps until the scene is `name` or the time is up.
    bool Reach(const std::string& name, double seconds) {
        return w.StepUntil([&] { return scene() == name; }, seconds);
    }
    static int LevelsUnlockedOnDisk() {
        Json file = test::SavedGame();
        return file.is_object() ? file.value("LevelsUnlocked", -1) : -1;
    }
};

TEST_F(FrameScenesTest, EveryFrameSceneIsRegisteredUnderItsScenesName) {
    for (Scenes s : {Scenes::MyMainMenu, Scenes::MyPlayerSelection, Scenes::MyLevelSelection, Scenes::MyGamePlay})
        EXPECT_TRUE(w.engine.HasScene(SceneName(s))) << SceneName(s);
}

// Escape (the phone's back key) closes the open dialog first, else takes the screen's step back.
TEST_F(FrameScenesTest, TheBackKeyClosesTheDialogOrGoesBack) {
    auto escape = [&] {
        w.engine.QueueKeyUp("escape");
        w.Step();
    };
    Start(Scenes::MyMainMenu);
    GameObject* exit = w.Find("Canvas/ExitDialogue");
    GameObject* help = w.Find("Canvas/HelpScreen");
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(exit->activeSelf());
    help->SetActive(true);
    escape();
    EXPECT_FALSE(help->activeSelf());
    EXPECT_FALSE(exit->activeSelf());
    escape();
    EXPECT_TRUE(exit->activeSelf()) << "on the menu it asks to leave";
    escape();
    EXPECT_FALSE(exit->activeSelf());

    Start(Scenes::MyPlayerSelection);
    w.Find("Dialogs/BuyingPopup")->SetActive(true);
    escape();
    EXPECT_FALSE(w.Find("Dialogs/BuyingPopup")->activeSelf());
    EXPECT_EQ(scene(), "MyPlayerSelection");
    escape();
    EXPECT_TRUE(Reach("MyMainMenu", 8)) << "with nothing open it goes back";

    Start(Scenes::MyLevelSelection);
    escape();
    EXPECT_TRUE(Reach("MyPlayerSelection", 8));
}

TEST_F(FrameScenesTest, LevelPlansHaveTimedAndUntimedLevels) {
    int timed = 0;
    for (int i = 0; i < kGamePlayLevels; ++i) {
        LevelPlan p = PlanLevel(i);
        EXPECT_GE(p.waves, 2) << i;
        EXPECT_LE(p.targetsPerWave, 6) << "more than a wave's spots, level " << i;
        if (p.props.isTimeBased) {
            ++timed;
            EXPECT_TRUE(p.props.failOnTimeUp);
            // At least two seconds a topping.
            EXPECT_GE(p.props.timeInSeconds, 2 * p.waves * p.targetsPerWave) << i;
        }
    }
    EXPECT_EQ(timed, kGamePlayLevels / 2);
    EXPECT_FALSE(PlanLevel(0).props.isTimeBased);
    EXPECT_TRUE(PlanLevel(1).props.isTimeBased);
}

// The whole frame by taps: menu, chef, level 1, won through its own play.
TEST_F(FrameScenesTest, MenuToAWonFirstLevel) {
    Start(Scenes::MyMainMenu);
    EXPECT_EQ(w.Find("Canvas/Menu/Coins/Amount")->GetComponent<Text>()->text, "000");
    w.Click("Canvas/Menu/PlayButton");
    ASSERT_TRUE(Reach("MyPlayerSelection", 5));
    w.Step();
    w.Click("Canvas/NextButton");
    ASSERT_TRUE(Reach("MyLevelSelection", 3));
    w.Step();
    w.Click("Canvas/NormalLevels/Card");
    w.Click("Canvas/PlayButton");
    ASSERT_TRUE(Reach("MyGamePlay", 3));
    w.Step();
    EXPECT_TRUE(w.Find("Panels/InstructionPanel")->activeSelf());
    w.StepSeconds(1);
    w.Click("Panels/InstructionPanel/Panel/GoButton");
    for (int wave = 0; wave < PlanLevel(0).waves; ++wave) {
        w.StepSeconds(0.8);
        for (int k = 0; k < PlanLevel(0).targetsPerWave; ++k) w.Click("LevelCanvas/Level_1/Target");
    }
    w.StepSeconds(1.5);
    EXPECT_TRUE(w.Find("Panels/LevelCompletePanel")->activeSelf());
    EXPECT_FALSE(w.Find("Panels/LevelCompletePanel/Panel/DoubleOffer")->activeSelf());
    EXPECT_EQ(LevelsUnlockedOnDisk(), 2);
    EXPECT_GT(SaveData::Instance().Coins, 0);
    w.Click("Panels/LevelCompletePanel/Panel/NextButton");
    ASSERT_TRUE(Reach("MyGamePlay", 3));
    EXPECT_EQ(GameManager::Instance().selectedLevel, 1);
}

TEST_F(FrameScenesTest, ATimedLevelIsLostWhenTheClockRunsOut) {
    GameManager::Instance().selectedLevel = 3;  // level 4: timed, no instruction
    Start(Scenes::MyGamePlay);
    EXPECT_TRUE(w.Find("Hud/Timer")->activeSelf());
    w.StepSeconds(PlanLevel(3).props.timeInSeconds + 2.5);
    EXPECT_TRUE(w.Find("Panels/LevelFailPanel")->activeSelf());
    EXPECT_EQ(w.Find("Hud/Timer/Value")->GetComponent<Text>()->text, "00 : 00");
}

TEST_F(FrameScenesTest, AProfileIsMadeByTapsAndTyping) {
    Start(Scenes::MyMainMenu);
    w.Click("Canvas/Menu/ProfileButton");
    ASSERT_TRUE(w.Find("Canvas/ProfilePanel")->activeSelf());
    w.Click("Canvas/ProfilePanel/Panel/AvatarButton#3");
    w.Click("Canvas/ProfilePanel/Panel/NameField");
    w.engine.QueueText("mia");
    w.Step();
    w.Click("Canvas/ProfilePanel/Panel/SaveButton");
    EXPECT_FALSE(w.Find("Canvas/ProfilePanel")->activeSelf());
    EXPECT_EQ(SaveData::Instance().ProfileName, "MIA");
    EXPECT_EQ(SaveData::Instance().SelectedAvatar, 2);
    EXPECT_EQ(w.Find("Canvas/Menu/ProfileName")->GetComponent<Text>()->text, "MIA");
    EXPECT_EQ(w.Find("Canvas/Menu/ProfileButton")->GetComponent<Image>()->sprite, Sprite("art/avatar_3"));
}

TEST_F(FrameScenesTest, LevelCardsComeInTwoPagesOfTen) {
    Start(Scenes::MyLevelSelection);
    auto active = [&](const char* path) { return w.Find(path)->activeSelf(); };
    auto page = [&] { return w.Find("Canvas/Pages/Page")->GetComponent<Text>()->text; };
    EXPECT_EQ(page(), "1 / 2");
    EXPECT_TRUE(active("Canvas/NormalLevels/Card#10"));
    EXPECT_FALSE(active("Canvas/NormalLevels/Card#11"));
    EXPECT_FALSE(active("Canvas/Pages/PrevPage"));
    w.Click("Canvas/Pages/NextPage");
    EXPECT_EQ(page(), "2 / 2");
    EXPECT_FALSE(active("Canvas/NormalLevels/Card"));
    EXPECT_TRUE(active("Canvas/NormalLevels/Card#20"));
    EXPECT_FALSE(active("Canvas/Pages/NextPage"));
    EXPECT_EQ(w.Find("Canvas/NormalLevels/Card#20/Number")->GetComponent<Text>()->text, "20");
    w.Click("Canvas/SpecialTab");
    EXPECT_FALSE(active("Canvas/Pages"));
    w.Click("Canvas/LevelsTab");
    EXPECT_TRUE(active("Canvas/Pages"));
}

TEST_F(FrameScenesTest, PlayerSelectionDressesEachChefInItsCoat) {
    Start(Scenes::MyPlayerSelection);
    for (int i = 1; i <= 4; ++i) {
        auto* body = w.Find("Chef" + std::to_string(i) + "/Body")->GetComponent<SkinnedMeshRenderer>();
        ASSERT_NE(body, nullptr);
        EXPECT_NE(body->materials[0].textures["_MainTex"].name.find("chef_body"), std::string::npos);
    }
    EXPECT_EQ(SaveData::Instance().Players.size(), 4u);
}

}  // namespace
