/*
 * Loads a small scene with an offer wall of three video offers and checks which panels and buttons
 * show and what a finished video pays. Open builds the scene, with a game controller when the test
 * is about level play. The tests then drive the wall by hand: EnableOfferWalls shows the offers,
 * ShowRewardedVideo or a click records the chosen index, and RewardedVideoCompleted pays for that
 * index and hides them. No ad network takes part, so completion is a direct call.
 */
#include <gtest/gtest.h>

#include "ads/Vorn_OfferWall.h"
#include "frame/Vorn_GameController.h"
#include "platform/scene/UI.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

using Reward = Rewarded_Videos_Properties::RewardType;

struct OfferWallTest : ::testing::Test {
    HeadlessWorld w;
    Ref<Vorn_OfferWall> wall;
    Ref<Vorn_GameController> gc;
    int saves = 0;

    void SetUp() override {
        GameManager::Instance().Initialized = true;
        // Counts the writes of the save file, so a test can tell one save from several or from
        // none.
        Vorn_SaveLoad::SetSaveObserver([this](const std::string&) { ++saves; });
    }

    // Three offers, the second without a panel; optionally inside level play.
    void Open(Reward first, bool inLevelPlay) {
        w.engine.RegisterScene("Play", [=, this] {
            if (inLevelPlay) {
                auto* c = GameObject::Create("Controller")->AddComponent<Vorn_GameController>();
                gc = c;
                c->gameplay_UI.totalCoins = GameObject::Create("Coins")->AddComponent<Text>();
                c->gameplay_UI.levelCompleteCoins = GameObject::Create("Earned")->AddComponent<Text>();
                Gameplay_Level_Props level;
                level.winReward = 50;
                c->gameplay_Level_Props = {level, level};
                c->gameplay_Level_Props[1].gameLevel = GameObject::Create("Other");
            }
            auto* o = GameObject::Create("OfferWall")->AddComponent<Vorn_OfferWall>();
            wall = o;
            // The controller is looked up when the boost runs, not when the scene is built, and a
            // controller that has gone pays nothing.
            if (inLevelPlay) o->coinsBoost = [this] { if (gc) gc->DoubleYourReward(); };  // as the scene wires it
            for (int i = 0; i < 3; ++i) {
                Rewarded_Videos_Properties p;
                // Only the first offer carries the reward under test; the other two are skipLevel.
                p.rewardType = i == 0 ? first : Reward::skipLevel;
                if (i != 1) p.rewardPanel = GameObject::Create("Panel" + std::to_string(i + 1));
                // Buttons 1 and 3 sit inside their panels, hence paths such as "Panel1/Button1",
                // while Button2 has no parent.
                GameObject* button = GameObject::Create("Button" + std::to_string(i + 1),
                                                        i != 1 ? p.rewardPanel.get() : nullptr);
                button->AddComponent<Image>();
                p.AdVideoBtn = button->AddComponent<Button>();
                o->videosProperties.push_back(p);
            }
        });
        w.Load("Play");
        w.Step();
    }
    // The path must name an existing object; a hidden one is found as well.
    bool On(const std::string& path) { return w.Find(path)->activeSelf(); }
};

TEST_F(OfferWallTest, EveryOfferIsHiddenAtTheFirstFrame) {
    Open(Reward::coinsBoost, false);
    EXPECT_FALSE(On("Panel1"));
    EXPECT_FALSE(On("Button2"));  // no panel: its button goes
    EXPECT_FALSE(On("Panel3"));
    EXPECT_TRUE(On("Panel1/Button1"));  // a button inside a panel stays as it was
    wall->EnableOfferWalls();
    EXPECT_TRUE(On("Panel1"));
    EXPECT_TRUE(On("Button2"));
    EXPECT_TRUE(On("Panel3"));
}

TEST_F(OfferWallTest, ChoosingAnOfferRecordsItAndShowsNoVideo) {
    Open(Reward::coinsBoost, false);
    wall->EnableOfferWalls();
    w.Find("Panel3/Button3")->GetComponent<Button>()->Click();
    // Indexes count from 0, so the third button records 2.
    EXPECT_EQ(wall->rewardIndex, 2);
    EXPECT_TRUE(On("Panel3"));
}

TEST_F(OfferWallTest, CoinsBoostInLevelPlayPaysOnceAndHides) {
    Open(Reward::coinsBoost, true);
    gc->LevelComplete();
    ASSERT_EQ(gc->reward(), 50);
    // Read after LevelComplete, so the difference below is the boost alone: another 50 coins, with
    // the shown total going from 50 to 100.
    int coins = SaveData::Instance().Coins;
    int before = saves;
    wall->EnableOfferWalls();
    wall->ShowRewardedVideo(0);
    wall->RewardedVideoCompleted();
    EXPECT_EQ(SaveData::Instance().Coins, coins + 50);
    EXPECT_EQ(saves, before + 1);
    EXPECT_EQ(w.Find("Earned")->GetComponent<Text>()->text, "100");
    EXPECT_FALSE(On("Panel1"));
    EXPECT_FALSE(On("Button2"));
}

TEST_F(OfferWallTest, OtherRewardsOnlyLog) {
    struct Case { Reward type; const char* line; };
    for (Case c : {Case{Reward::skipLevel, "Skip Level"}, Case{Reward::revivePlayer, "Revive Player"}}) {
        Open(c.type, true);
        int coins = SaveData::Instance().Coins;
        wall->ShowRewardedVideo(0);
        wall->RewardedVideoCompleted();
        EXPECT_TRUE(w.log.Contains(c.line));
        EXPECT_EQ(SaveData::Instance().Coins, coins);
    }
}

TEST_F(OfferWallTest, NoRewardOutsideLevelPlayOrOutsideTheList) {
    Open(Reward::coinsBoost, false);
    wall->RewardedVideoCompleted();  // no controller: nothing, no message
    EXPECT_EQ(SaveData::Instance().Coins, 0);
    wall->EnableOfferWalls();
    // Only 0 to 2 are valid with three offers. An index past the end pays nothing, yet the wall
    // still hides.
    wall->rewardIndex = 5;
    wall->RewardedVideoCompleted();
    EXPECT_FALSE(On("Panel1"));
    EXPECT_EQ(saves, 0);
}

}  // namespace
