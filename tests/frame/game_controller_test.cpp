/*
 * Checks Vorn_GameController at two levels. Its static ComputeReward and TimeText are run over
 * tables of inputs, with no scene at all. The remaining tests go through GameControllerTest, whose
 * OpenLevel stores the chosen level in GameManager, builds a small scene of named objects around a
 * real controller and opens it. A test then calls the controller's methods or steps simulated
 * time, and reads the outcome from object visibility, label texts, SaveData and the saved file.
 * Player, texture and saved counts are shared state that must be set before OpenLevel, since the
 * controller picks its level and player while the scene opens.
 */
#include <gtest/gtest.h>

#include <string>

#include "FrameFixture.h"
#include "frame/Vorn_GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/scene/Audio.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"
#include "state/GameManager.h"
#include "state/SaveData.h"

using namespace pz;
using pz::test::SavedGame;

namespace {

Gameplay_Level_Props Timed(int seconds, int timeReward = 100) {
    Gameplay_Level_Props p;
    p.isTimeBased = true;
    p.timeInSeconds = seconds;
    p.timeReward = timeReward;
    return p;
}

// Each case gives the clock at the end of the level and the payment expected from it. The time
// part is timeReward times r over the level's seconds, rounded down: with 00 : 30 left of 60, r is
// 29 and 100 * 29 / 60 = 48.3 pays 48. With 89 of 90 seconds and a reward of 50, 49.4 pays 49.
TEST(GameControllerReward, FormulaExamples) {
    struct Case {
        const char* name;
        Gameplay_Level_Props level;
        int minutes, seconds, kills, objectives;
        // One less than the whole seconds left, so 01 : 30 gives 89 and an empty clock gives -1.
        int r;
        float time;
        int paid;
    };
    Gameplay_Level_Props withKills = Timed(60);
    withKills.isKillingIncluded = true;
    withKills.perKillReward = 2;
    withKills.isObjecttiveIncluded = true;
    withKills.perObjectiveReward = 10;
    withKills.winReward = 50;
    // The kill flag is set here but the objective flag is not, so 4 kills at 3 coins pay 12 and
    // the 9 objectives add nothing. The clock is 00 : 00, so r is still -1, yet no time part is
    // paid.
    Gameplay_Level_Props untimed;
    untimed.isKillingIncluded = true;
    untimed.perKillReward = 3;
    const Case cases[] = {
        {"half of 60 s left", Timed(60), 0, 30, 0, 0, 29, 48, 48},
        // 100 * 59 / 60 in 32-bit floats
        {"whole time left", Timed(60), 0, 60, 0, 0, 59, 98, 98},
        {"90 s, all left", Timed(90, 50), 1, 30, 0, 0, 89, 49, 49},
        // r = -1 at 00 : 00; the time part is held at 0 rather than costing a coin
        {"time used up", Timed(60), 0, 0, 0, 0, -1, 0, 0},
        {"kills and objectives", withKills, 0, 30, 6, 2, 29, 48, 48 + 12 + 20},
        {"untimed level", untimed, 0, 0, 4, 9, -1, 0, 12},
    };
    for (const Case& c : cases) {
        auto r = Vorn_GameController::ComputeReward(c.level, c.minutes, c.seconds, c.kills, c.objectives);
        EXPECT_EQ(r.r, c.r) << c.name;
        EXPECT_EQ(r.time, c.time) << c.name;
        EXPECT_EQ(r.paid, c.paid) << c.name;
        // The win reward is left out of paid and added only to shown. For the kills and objectives
        // case paid is 48 + 12 + 20 = 80 and shown is 80 + 50 = 130.
        EXPECT_EQ(r.shown, c.paid + c.level.winReward) << c.name;
    }
}

TEST(GameControllerTimer, TimeTexts) {
    // Seconds may lie outside 0 to 59. A value of 60 carries into the minutes, so 1 and 60 read as
    // "02 : 00", and -1 with no minutes left reads as zero instead of showing a minus sign.
    struct Case { int minutes, seconds; const char* text; };
    const Case cases[] = {{1, 30, "01 : 30"}, {4, 7, "04 : 07"}, {0, 59, "00 : 59"}, {12, 0, "12 : 00"},
                          // a minute just taken still reads as the whole minute
                          {0, 60, "01 : 00"}, {1, 60, "02 : 00"}, {0, 0, "00 : 00"}, {0, -1, "00 : 00"}};
    for (const Case& c : cases)
        EXPECT_EQ(Vorn_GameController::TimeText(c.minutes, c.seconds), c.text) << c.minutes << ":" << c.seconds;
}

// The Refs let a test look at objects after the controller has dropped some of them: a Ref to a
// destroyed object tests false.
struct GameControllerTest : test::FrameTest {
    Ref<Vorn_GameController> gc;
    Ref<GameObject> chef0, chef1;

    // Three levels: untimed, 90 s timed failing at time-up, instructed.
    void OpenLevel(int level, std::function<void(Vorn_GameController&)> tweak = nullptr) {
        GameManager::Instance().selectedLevel = level;
        Target("MyMainMenu");
        Open("MyGamePlay", [this, tweak] {
            auto* c = GameObject::Create("Controller")->AddComponent<Vorn_GameController>();
            gc = c;
            c->PreviousScene = Scenes::MyMainMenu;
            // The next scene is the gameplay scene itself, so going on or retrying loads the same
            // scene again, and only GameManager's selectedLevel tells the levels apart.
            c->NextScene = Scenes::MyGamePlay;
            // Both end panels wait one second. Win and the time-up test step 1.1 seconds to get
            // past this, so a longer delay here would break them.
            c->GameWinDelay = 1;
            c->GameLooseDelay = 1;
            GamePlay_Sounds& s = c->soundProps;
            s.bgMusic = GameObject::Create("Music")->AddComponent<AudioSource>();
            s.bgMusic->clip = AudioClip{"music", 100};
            s.bgMusic->loop = true;
            s.bgMusic->playOnAwake = true;
            s.winSFX = GameObject::Create("Win")->AddComponent<AudioSource>();
            s.loseSFX = GameObject::Create("Lose")->AddComponent<AudioSource>();
            s.countDownSFX = GameObject::Create("Tick")->AddComponent<AudioSource>();
            s.countDownSFX->clip = AudioClip{"tick"};
            Gameplay_UI& ui = c->gameplay_UI;
            // The panels and the pause button start hidden, so one that a test finds visible was
            // shown by the controller.
            for (auto [ref, name] : {std::pair{&ui.pausePanel, "Pause"}, {&ui.levelCompletePanel, "Complete"},
                                     {&ui.gameCompletePanel, "GameComplete"}, {&ui.levelFailPanel, "Fail"},
                                     {&ui.loadingPanel, "Loading"}, {&ui.instructionPanel, "Instruction"},
                                     {&ui.pauseBtn, "PauseButton"}}) {
                *ref = GameObject::Create(name);
                (*ref)->SetActive(false);
            }
            // The clock text sits under a parent of its own because the controller hides the
            // parent, not the text, on an untimed level.
            GameObject* timerPill = GameObject::Create("TimerPill");
            ui.levelTime = GameObject::Create("Time", timerPill)->AddComponent<Text>();
            for (auto [ref, name] : {std::pair{&ui.gameLevel, "LevelNumber"}, {&ui.totalCoins, "Coins"},
                                     {&ui.startInstruction, "Words"}, {&ui.loadProgressText, "Percent"},
                                     {&ui.levelCompleteCoins, "CompleteCoins"}, {&ui.gameCompleteCoins, "GameCoins"}})
                *ref = GameObject::Create(name)->AddComponent<Text>();
            ui.loadingBarFill = GameObject::Create("Bar")->AddComponent<Image>();
            GameObject* spawn = GameObject::Create("Spawn");
            spawn->localPosition = {-400, -100, 0};
            for (int i = 0; i < 3; ++i) {
                Gameplay_Level_Props p;
                if (i == 1) p = Timed(90);
                p.failOnTimeUp = i == 1;
                p.winReward = 50;
                p.loseReward = 5;
                p.showInstruction = i == 2;
                p.levelInstruction = "Tap!";
                // Object names count from 1 while level indices count from 0: selectedLevel 0
                // belongs to "Level1".
                p.gameLevel = GameObject::Create("Level" + std::to_string(i + 1));
                p.gameLevel->SetActive(false);
                p.spawnPoint = spawn;
                c->gameplay_Level_Props.push_back(p);
            }
            for (int i = 0; i < 2; ++i) {
                GameObject* chef = GameObject::Create("Chef" + std::to_string(i + 1));
                chef->SetActive(false);
                auto* body = GameObject::Create("Body", chef)->AddComponent<SkinnedMeshRenderer>();
                // The material starts without textures, so a "_MainTex" found later can only have
                // been put there by the controller.
                body->materials = {Material{"Chef_Body", {}}};
                (i == 0 ? chef0 : chef1) = chef;
                Gameplay_PlayerProps pp;
                pp.player = chef;
                pp.playerControls = GameObject::Create("Controls" + std::to_string(i + 1));
                pp.playerControls->SetActive(false);
                pp.playerTextures = {Texture("coat0"), Texture("coat1")};
                c->playerProps.push_back(pp);
            }
            // Runs last, when every list is filled, so a test can override any of the values set
            // above.
            if (tweak) tweak(*c);
        });
    }
    // Reads the object's own active flag, not that of its parents. The path must name an object
    // that is still in the scene, because the result of Find is used directly.
    bool On(const std::string& path) { return w.Find(path)->activeSelf(); }
    std::string Shown(const char* path) { return w.Find(path)->GetComponent<Text>()->text; }
    // Raises showStats by hand before the win; when time runs out the controller raises it itself,
    // as TimeUpFailsTheLevel checks. The 1.1 second step outlasts GameWinDelay, so on return the
    // end panel is up and the reward has been paid.
    void Win() {
        GameManager::Instance().showStats = true;
        gc->LevelComplete();
        w.StepSeconds(1.1);
    }
};

TEST_F(GameControllerTest, SetUpShowsTheLevelAndThePlayerInItsTexture) {
    GameManager::Instance().selectedPlayer = 1;
    GameManager::Instance().selectedTexture = 0;
    OpenLevel(0);
    EXPECT_TRUE(On("Level1"));
    w.Step();  // the other levels and players go at the end of the frame
    EXPECT_EQ(w.engine.activeScene()->Find("Level2"), nullptr);
    // Only the selected player survives the set-up. The other is destroyed, not merely hidden, and
    // its Ref becomes empty.
    EXPECT_FALSE(chef0);
    ASSERT_TRUE(chef1);
    EXPECT_TRUE(chef1->activeSelf());
    EXPECT_EQ(chef1->position(), Vector3(-400, -100, 0));
    auto* body = chef1->GetComponentInChildren<SkinnedMeshRenderer>();
    EXPECT_EQ(body->materials[0].textures["_MainTex"], Texture("coat0"));
    EXPECT_TRUE(On("Controls2"));
    EXPECT_TRUE(On("PauseButton"));
    EXPECT_EQ(Shown("LevelNumber"), "1");
    EXPECT_FALSE(On("TimerPill"));  // an untimed level hides its clock
}

TEST_F(GameControllerTest, SelectionsOutsideTheSceneAreGuarded) {
    GameManager::Instance().selectedPlayer = 5;
    GameManager::Instance().selectedTexture = 9;
    OpenLevel(7);
    EXPECT_EQ(gc->level(), 0);
    // The fallback is written back to GameManager as well as used locally, so later scenes see the
    // corrected selection.
    EXPECT_EQ(GameManager::Instance().selectedLevel, 0);
    EXPECT_EQ(GameManager::Instance().selectedPlayer, 0);
    EXPECT_EQ(GameManager::Instance().selectedTexture, 0);
    EXPECT_TRUE(w.log.Contains("level 7 is not one of the 3; using the first"));
    EXPECT_TRUE(w.log.Contains("player 5 is not one of the 2; using the first"));
    EXPECT_TRUE(w.log.Contains("texture 9 is not one of the 2; using the first"));
    EXPECT_TRUE(On("Level1"));
}

TEST_F(GameControllerTest, TimerTicksInRealTimeWhileGameTimeStands) {
    OpenLevel(1);
    EXPECT_EQ(Shown("TimerPill/Time"), "01 : 30");
    EXPECT_TRUE(On("TimerPill"));
    unsigned ticks = gc->soundProps.countDownSFX->playSerial();
    // With game time stopped the countdown must still run, which shows that it follows real time.
    Time::SetTimeScale(0);
    // The extra 0.02 seconds puts every later check just past a whole second, so that a tick is
    // never read on its edge.
    w.StepSeconds(1.02);
    EXPECT_EQ(Shown("TimerPill/Time"), "01 : 29");
    w.StepSeconds(29);
    EXPECT_EQ(Shown("TimerPill/Time"), "01 : 00");
    w.StepSeconds(1);
    EXPECT_EQ(Shown("TimerPill/Time"), "00 : 59");
    // One tick sound for each second counted down: 1 + 29 + 1 = 31, which takes the clock from 90
    // to 59 seconds.
    EXPECT_EQ(gc->soundProps.countDownSFX->playSerial(), ticks + 31);
}

TEST_F(GameControllerTest, PauseFreezesTheTimerAndPausingTwiceClearsIt) {
    OpenLevel(1);
    w.StepSeconds(2.02);
    EXPECT_EQ(Shown("TimerPill/Time"), "01 : 28");
    // Stopping game time would not hold a clock that runs in real time, so the pause also needs
    // the timer's own paused state. The three seconds stepped below must leave the text unchanged.
    gc->PauseGame();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_TRUE(On("Pause"));
    w.StepSeconds(3);
    EXPECT_EQ(Shown("TimerPill/Time"), "01 : 28");
    gc->ResumeGame();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FALSE(On("Pause"));
    w.StepSeconds(1);
    EXPECT_EQ(Shown("TimerPill/Time"), "01 : 27");
    gc->PauseGame();
    // PauseGame acts as a toggle on the timer: the second call in a row lets it run again, whereas
    // ResumeGame is the regular way back.
    gc->PauseGame();
    EXPECT_FALSE(gc->isTimerPaused());
}

TEST_F(GameControllerTest, TimeUpFailsTheLevel) {
    OpenLevel(1);
    // Half a second past the limit of 90. The loss is already decided and showStats is up, but the
    // panel still waits for GameLooseDelay.
    w.StepSeconds(90.5);
    EXPECT_TRUE(GameManager::Instance().showStats);
    EXPECT_EQ(Shown("TimerPill/Time"), "00 : 00");
    EXPECT_FALSE(On("Fail"));  // after the delay
    w.StepSeconds(1.1);
    EXPECT_TRUE(On("Fail"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(SaveData::Instance().Coins, 5);  // the lose reward; no negative time part
    EXPECT_EQ(Shown("Coins"), "5");
    EXPECT_EQ(SaveData::Instance().LevelsUnlocked, 1);
}

TEST_F(GameControllerTest, WinningTheHighestOpenLevelOpensTheNext) {
    // LevelsUnlocked is a count and level is an index, so index 0 is the highest open level when
    // the count is 1. Winning it then gives 2, while winning it again with 3 open leaves 3.
    struct Case { int level, unlockedBefore, unlockedAfter; };
    // A damaged count (0) reads as level 1 open, so winning it still opens level 2.
    for (Case c : {Case{0, 1, 2}, Case{0, 3, 3}, Case{1, 2, 3}, Case{0, 0, 2}}) {
        // Starts every case from a new process state, so that counts and selections from the case
        // before do not carry over. The record is then filled in before the scene opens.
        w.NewProcess();
        SaveData::Instance().LevelsUnlocked = c.unlockedBefore;
        GameManager::Instance().Initialized = true;
        OpenLevel(c.level, [](Vorn_GameController& g) {
            for (auto& l : g.gameplay_Level_Props) l.showInstruction = false;
        });
        Win();
        EXPECT_EQ(SaveData::Instance().LevelsUnlocked, c.unlockedAfter) << c.level << " " << c.unlockedBefore;
        EXPECT_EQ(SavedGame()["LevelsUnlocked"], c.unlockedAfter);
        EXPECT_TRUE(On("Complete"));
        EXPECT_FALSE(On("GameComplete"));
        EXPECT_EQ(Time::timeScale(), 0.0f);
    }
}

TEST_F(GameControllerTest, WinningTheLastLevelCompletesTheGame) {
    SaveData::Instance().LevelsUnlocked = 3;
    GameManager::Instance().Initialized = true;
    OpenLevel(2);
    // This level opens behind its instruction panel with the time scale at 0. StartPlaying closes
    // the panel and starts time again before the win.
    gc->StartPlaying();
    Win();
    EXPECT_TRUE(On("GameComplete"));
    EXPECT_FALSE(On("Complete"));
    // With three levels there is no fourth to open, so the count stays at 3.
    EXPECT_EQ(SaveData::Instance().LevelsUnlocked, 3);
    EXPECT_FALSE(gc->soundProps.bgMusic->isPlaying());
}

TEST_F(GameControllerTest, DoubleYourRewardPaysTheRewardAgain) {
    OpenLevel(1);
    w.StepSeconds(60.02);  // 30 s of 90 left: T = floor(29 / 90 * 100 * 100 / 100) = 32
    Win();
    EXPECT_EQ(gc->reward(), 50 + 32);
    EXPECT_EQ(Shown("CompleteCoins"), "82");
    // The win has already paid 82 coins. This pays the same 82 again, and both the balance and the
    // panel's figure move to 164.
    gc->DoubleYourReward();
    EXPECT_EQ(SaveData::Instance().Coins, 164);
    EXPECT_EQ(SavedGame()["Coins"], 164);
    EXPECT_EQ(Shown("Coins"), "164");
    EXPECT_EQ(Shown("CompleteCoins"), "164");
}

TEST_F(GameControllerTest, InstructionIsTypedOutWithTheClockStopped) {
    OpenLevel(2);
    EXPECT_TRUE(On("Instruction"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(On("Level3"));  // set up behind the panel
    // The time scale is 0 here, so the text can only appear if the typing runs in real time.
    w.StepSeconds(0.2);
    EXPECT_EQ(Shown("Words"), "Tap!");
    gc->StartPlaying();
    EXPECT_FALSE(On("Instruction"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameControllerTest, LeavingGoesThroughTheLoadingScreen) {
    struct Case { std::function<void(Vorn_GameController&)> press; const char* scene; int levelAfter; };
    const Case cases[] = {
        {[](Vorn_GameController& g) { g.NextLevel(); }, "MyGamePlay", 1},
        {[](Vorn_GameController& g) { g.RetryLevel(); }, "MyGamePlay", 0},
        {[](Vorn_GameController& g) { g.MainMenu(); }, "MyMainMenu", 0},
    };
    for (const Case& c : cases) {
        w.NewProcess();
        OpenLevel(0);
        Win();
        c.press(*gc);
        EXPECT_TRUE(On("Loading"));
        EXPECT_FALSE(On("Complete"));
        EXPECT_EQ(GameManager::Instance().selectedLevel, c.levelAfter);
        // Next and retry load a scene with the same name as the current one, so a change of name
        // would never be seen. Comparing the scene objects catches the reload.
        Scene* before = w.engine.activeScene();
        w.StepUntil([&] { return w.engine.activeScene() != before; }, 200 / 60.0);
        EXPECT_EQ(scene(), c.scene);
    }
}

TEST_F(GameControllerTest, NextOnTheLastLevelStaysThere) {
    OpenLevel(2);
    // Index 2 is the last of three, so the selection must not move on to 3, which no level has.
    gc->NextLevel();
    EXPECT_EQ(GameManager::Instance().selectedLevel, 2);
}

}  // namespace
