/*
 * Plays a level of tap targets under a real game controller, in which each tapped target counts as
 * a kill and each cleared wave as an objective. OpenPlay builds the controller, its level content
 * and a second level, then the tests click the target buttons and step the clock. Results are read
 * from the shared GameManager counters, the coins and the completion panel, so the path from a tap
 * to the final reward is covered.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "FrameFixture.h"
#include "frame/TapTargetsLevel.h"
#include "frame/Vorn_GameController.h"
#include "platform/core/Time.h"
#include "platform/scene/UI.h"
#include "state/GameManager.h"

using namespace pz;

namespace {

struct TapTargetsTest : test::FrameTest {
    Ref<TapTargetsLevel> play;
    Ref<Vorn_GameController> gc;

    void OpenPlay(int waves, int perWave, int spots = 6) {
        Open("Play", [=, this] {
            auto* c = GameObject::Create("Controller")->AddComponent<Vorn_GameController>();
            gc = c;
            c->GameWinDelay = 0.5f;
            c->gameplay_UI.levelCompletePanel = GameObject::Create("Complete");
            c->gameplay_UI.levelCompletePanel->SetActive(false);
            Gameplay_Level_Props level;
            level.isKillingIncluded = true;
            level.perKillReward = 2;
            level.isObjecttiveIncluded = true;
            level.perObjectiveReward = 10;
            level.winReward = 50;
            GameObject* content = GameObject::Create("Level");
            content->AddComponent<Canvas>();
            // The content stays inactive while it is built, so the level's fields are filled in
            // before it is switched on.
            content->SetActive(false);
            auto* p = content->AddComponent<TapTargetsLevel>();
            play = p;
            p->waves = waves;
            p->targetsPerWave = perWave;
            p->targetSprites = {Sprite("t0"), Sprite("t1")};
            // With six spots the x values run from -300 to 300 in steps of 120. All differ, which
            // lets a test count used spots by x alone.
            for (int i = 0; i < spots; ++i) p->spots.push_back({float(-300 + 120 * i), 0, 0});
            p->waveLabel = GameObject::Create("Wave")->AddComponent<Text>();
            level.gameLevel = content;
            Gameplay_Level_Props next = level;  // a second level, so a win is not the last
            next.gameLevel = GameObject::Create("NextLevel");
            c->gameplay_Level_Props = {level, next};
        });
    }
    std::vector<Button*> Targets() { return w.Find("Level")->GetComponentsInChildren<Button>(); }
    void TapAll() {
        // The list of buttons is gathered once before the first click, so the loop does not search
        // the level again while taps change it.
        for (Button* b : Targets()) b->Click();
        w.Step();
    }
};

TEST_F(TapTargetsTest, WavesOfTargetsOnDistinctSpotsWinTheLevel) {
    OpenPlay(3, 4);
    EXPECT_TRUE(Targets().empty());  // the first wave waits a moment
    w.StepSeconds(0.5);
    for (int wave = 1; wave <= 3; ++wave) {
        std::vector<Button*> targets = Targets();
        ASSERT_EQ(targets.size(), 4u) << "wave " << wave;
        std::set<float> xs;
        for (Button* b : targets) xs.insert(b->gameObject().localPosition.x);
        EXPECT_EQ(xs.size(), 4u) << "one target a spot";
        EXPECT_EQ(w.Find("Wave")->GetComponent<Text>()->text, "Wave " + std::to_string(wave) + " of 3");
        TapAll();
        EXPECT_EQ(GameManager::Instance().totalKills, wave * 4);
        EXPECT_EQ(GameManager::Instance().objectivesAchieved, wave);
        // Long enough for the next wave to appear and, after the third wave, for the win delay of
        // 0.5 seconds to pass.
        w.StepSeconds(0.7);
    }
    EXPECT_TRUE(GameManager::Instance().showStats);
    EXPECT_TRUE(w.Find("Complete")->activeSelf());
    // The win gives 50, twelve kills at 2 give 24 and three waves at 10 give 30, so 104 coins in
    // all.
    EXPECT_EQ(SaveData::Instance().Coins, 50 + 12 * 2 + 3 * 10);
}

TEST_F(TapTargetsTest, NothingMovesWhileTheClockStands) {
    OpenPlay(1, 2);
    Time::SetTimeScale(0);  // an instruction or a pause
    w.StepSeconds(2);
    EXPECT_TRUE(Targets().empty());
    Time::SetTimeScale(1);
    // The two seconds spent at time scale 0 do not count towards the first wave's delay, which
    // only now runs.
    w.StepSeconds(0.5);
    EXPECT_EQ(Targets().size(), 2u);
}

TEST_F(TapTargetsTest, AnEndedLevelTakesNoMoreTaps) {
    OpenPlay(2, 3);
    w.StepSeconds(0.5);
    Targets().front()->Click();
    // Setting the flag by hand ends the level after one of three taps. The later clicks must add
    // no kill, and the unfinished wave no objective.
    GameManager::Instance().showStats = true;  // the clock ran out
    for (Button* b : Targets()) b->Click();
    w.StepSeconds(2);
    EXPECT_EQ(GameManager::Instance().totalKills, 1);
    EXPECT_EQ(GameManager::Instance().objectivesAchieved, 0);
    EXPECT_FALSE(w.Find("Complete")->activeSelf());
}

TEST_F(TapTargetsTest, MoreTargetsThanSpotsUsesEverySpotOnce) {
    // Nine targets cannot each have their own spot among four, so the wave is cut to four and the
    // log says so.
    OpenPlay(1, 9, 4);
    EXPECT_TRUE(w.log.Contains("9 targets a wave but 4 spots; using 4"));
    w.StepSeconds(0.5);
    EXPECT_EQ(Targets().size(), 4u);
}

}  // namespace
