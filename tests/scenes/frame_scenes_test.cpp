/*
 * Plays the game's frame through simulated input: menu, chef choice, level cards, and levels won
 * or lost. The fixture registers the scenes on a headless world; a test may then write to SaveData
 * and GameManager, starts a scene, taps objects by path and lets game time pass. Results are read
 * from the shown texts and panels, from the state in memory and from the save file, so a value
 * that was changed but not saved is noticed. In object paths a number such as Card#3 counts from
 * 1, while level indices in the code count from 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "backends/sandbox_ads/SandboxAds.h"
#include "frame/BgSoundController.h"
#include "frame/Vorn_GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/UI.h"
#include "platform/services/TimedRewards.h"
#include "scenes/AdsSetup.h"
#include "scenes/GamePlayScene.h"
#include "scenes/LevelSelectionScene.h"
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

    // No scene is loaded yet, so a test can first set coins or a chosen level for the scene to
    // find when it starts.
    void SetUp() override {
        RegisterGameScenes(w.engine);
    }
    // The step after loading lets the new scene's components start before the test taps or reads
    // them. Tests also call this midway to jump to another screen without its buttons.
    void Start(Scenes s) {
        w.Load(SceneName(s));
        w.Step();
    }
    std::string scene() const { return SceneManager::ActiveSceneName(); }
    // Steps until the scene is `name` or the time is up.
    bool Reach(const std::string& name, double seconds) {
        // This stops as soon as the scene is active, so callers that go on to tap in the new scene
        // step once more first.
        return w.StepUntil([&] { return scene() == name; }, seconds);
    }
    // Go, then a tap on every topping of each wave of the first level, and the end panel's time to come.
    void CatchEveryToppingOfLevelOne() {
        // Needs the gameplay scene of level 1 with its instruction panel open. The number of waves
        // and taps comes from the level's plan, so a changed plan needs no change here.
        w.Click("Panels/InstructionPanel/Panel/GoButton");
        for (int wave = 0; wave < PlanLevel(0).waves; ++wave) {
            // Gives the wave time to appear. Tapping sooner could find no topping under the path.
            w.StepSeconds(0.8);
            // The same path is tapped each time: once a topping is caught, the path has to lead to
            // the next one of the wave.
            for (int k = 0; k < PlanLevel(0).targetsPerWave; ++k) w.Click("LevelCanvas/Level_1/Target");
        }
        w.StepSeconds(1.5);
    }
    // Gives -1 both for a save that is no object and for one without the key, so neither can be
    // taken for a real count, which starts at 1.
    static int LevelsUnlockedOnDisk() {
        Json file = test::SavedGame();
        return file.is_object() ? file.value("LevelsUnlocked", -1) : -1;
    }
};

// Reads the file and not SaveData, so a check against it shows that the coins were written and not
// just counted. A file that can't be parsed ends the test with an exception.
int CoinsOnDisk() {
    std::string text, error;
    EXPECT_TRUE(Files::ReadAllText(Vorn_SaveLoad::filePath(), text, error)) << error;
    return Json::parse(text)["Coins"].get<int>();
}

// Scenes are loaded by name, so a name that differs between the enum and the registration would
// leave a screen that can't be reached.
TEST_F(FrameScenesTest, EveryFrameSceneIsRegisteredUnderItsScenesName) {
    for (Scenes s : {Scenes::MyMainMenu, Scenes::MyPlayerSelection, Scenes::MyLevelSelection, Scenes::MyGamePlay})
        EXPECT_TRUE(w.engine.HasScene(SceneName(s))) << SceneName(s);
}

// Escape (the phone's back key) closes the open dialog first, else takes the screen's step back.
TEST_F(FrameScenesTest, TheBackKeyClosesTheDialogOrGoesBack) {
    // The key is only queued; the step delivers it. One call is therefore one press.
    auto escape = [&] {
        w.engine.QueueKeyUp("escape");
        w.Step();
    };
    Start(Scenes::MyMainMenu);
    GameObject* exit = w.Find("Canvas/ExitDialogue");
    GameObject* help = w.Find("Canvas/HelpScreen");
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(exit->activeSelf());
    // Opened directly and not by its button, since just the closing is tested here.
    help->SetActive(true);
    escape();
    EXPECT_FALSE(help->activeSelf());
    // One press must do one thing: closing the help must not bring up the exit question in the
    // same step.
    EXPECT_FALSE(exit->activeSelf());
    escape();
    EXPECT_TRUE(exit->activeSelf()) << "on the menu it asks to leave";
    escape();
    EXPECT_FALSE(exit->activeSelf());

    Start(Scenes::MyPlayerSelection);
    // The same rule on the chef screen: the first press closes the popup and stays here, the
    // second leaves for the menu.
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
        // For example, 3 waves of 4 toppings are 12 taps, so such a level needs at least 24
        // seconds on its clock.
        if (p.props.isTimeBased) {
            ++timed;
            EXPECT_TRUE(p.props.failOnTimeUp);
            // At least two seconds a topping.
            EXPECT_GE(p.props.timeInSeconds, 2 * p.waves * p.targetsPerWave) << i;
        }
    }
    // With the two checks below, this fixes how many levels are timed and how the first two go,
    // but not the order of the rest.
    EXPECT_EQ(timed, kGamePlayLevels / 2);
    EXPECT_FALSE(PlanLevel(0).props.isTimeBased);
    EXPECT_TRUE(PlanLevel(1).props.isTimeBased);
}

// The whole frame by taps: menu, chef, level 1, won through its own play.
TEST_F(FrameScenesTest, MenuToAWonFirstLevel) {
    // A fresh save: no coins and one open level, which the numbers further down count on.
    Start(Scenes::MyMainMenu);
    // No coins is shown as three zeros, while fifty is shown as plain "50" in the gift test.
    EXPECT_EQ(w.Find("Canvas/Menu/Coins/Amount")->GetComponent<Text>()->text, "000");
    w.Click("Canvas/Menu/PlayButton");
    ASSERT_TRUE(Reach("MyPlayerSelection", 5));
    w.Step();
    w.Click("Canvas/NextButton");
    ASSERT_TRUE(Reach("MyLevelSelection", 3));
    w.Step();
    // A path without a number means the first card. Tapping a normal card just selects it;
    // PlayButton then starts the level.
    w.Click("Canvas/NormalLevels/Card");
    w.Click("Canvas/PlayButton");
    ASSERT_TRUE(Reach("MyGamePlay", 3));
    w.Step();
    EXPECT_TRUE(w.Find("Panels/InstructionPanel")->activeSelf());
    w.StepSeconds(1);
    CatchEveryToppingOfLevelOne();
    EXPECT_TRUE(w.Find("Panels/LevelCompletePanel")->activeSelf());
    // This test installs no ad networks, so no video can be ready and the offer stays hidden.
    EXPECT_FALSE(w.Find("Panels/LevelCompletePanel/Panel/DoubleOffer")->activeSelf());
    // Level 1 is open from the start, so winning it makes the count 2.
    EXPECT_EQ(LevelsUnlockedOnDisk(), 2);
    EXPECT_GT(SaveData::Instance().Coins, 0);
    w.Click("Panels/LevelCompletePanel/Panel/NextButton");
    ASSERT_TRUE(Reach("MyGamePlay", 3));
    // The index counts from 0, so 1 is level 2: Next has moved on and loaded the gameplay scene
    // again.
    EXPECT_EQ(GameManager::Instance().selectedLevel, 1);
}

// The special cards by pointer: the later lock points at the next card, the
// next card's tag sells that card, and an open card plays a special level
// that pays and saves.
TEST_F(FrameScenesTest, ASpecialCardBoughtIsTheCardOpenedAndItsLevelPlaysAndPays) {
    // Set before the scene starts, and enough to pay for star 2 with coins left over, so that the
    // price can be read from the rest.
    SaveData::Instance().Coins = 1000;
    GameManager::Instance().Initialized = true;
    Start(Scenes::MyLevelSelection);
    w.Click("Canvas/SpecialTab");
    w.Step();
    // Star 2 is still locked, so star 3 may not be sold yet: its lock gives a hint and opens no
    // panel.
    w.Click("Canvas/SpecialLevels/Card#3/Lock");
    EXPECT_TRUE(w.Find("Canvas/OpenNextFirst")->GetComponent<Text>()->enabled());
    EXPECT_EQ(w.Find("Canvas/OpenNextFirst")->GetComponent<Text>()->text, "Open star 2 first!");
    EXPECT_FALSE(w.Find("Canvas/UnlockPanel")->activeSelf());
    EXPECT_FALSE(w.Find("Canvas/SpecialLevels/Card#3/Lock/CoinTag")->activeSelf());
    w.Click("Canvas/SpecialLevels/Card#2/Lock/CoinTag");
    ASSERT_TRUE(w.Find("Canvas/UnlockPanel")->activeSelf());
    w.Click("Canvas/UnlockPanel/Panel/CoinOption");
    EXPECT_EQ(SaveData::Instance().EventsUnlocked, 2);
    // 1000 less 200 leaves 800. Another amount would mean that a different card's price was taken.
    EXPECT_EQ(SaveData::Instance().Coins, 800) << "star 2's own price";
    EXPECT_EQ(CoinsOnDisk(), 800);
    EXPECT_TRUE(w.Find("Canvas/SpecialLevels/Card#3/Lock/CoinTag")->activeSelf()) << "star 3 is next now";

    // Unlike a normal card, an open special card starts its level at once, with no PlayButton in
    // between.
    w.Click("Canvas/SpecialLevels/Card#2");
    ASSERT_TRUE(Reach("MyGamePlay", 3));
    w.Step();
    auto* gc = w.Find("GameController")->GetComponent<Vorn_GameController>();
    ASSERT_TRUE(gc->isSpecial());
    // The escape is the star character, so the pill reads as a star followed by 2.
    EXPECT_EQ(w.Find("Hud/LevelPill/Number")->GetComponent<Text>()->text, "\u26052");
    EXPECT_TRUE(w.Find("Hud/Timer")->activeSelf()) << "star 2 is a rush against the clock";
    w.StepSeconds(1);
    w.Click("Panels/InstructionPanel/Panel/GoButton");
    // Index 1 is star 2, whose object in the scene is named Special_2.
    SpecialPlan plan = PlanSpecialLevel(1);
    for (int wave = 0; wave < plan.waves; ++wave) {
        w.StepSeconds(0.5);
        for (int k = 0; k < plan.targetsPerWave; ++k) w.Click("LevelCanvas/Special_2/Target");
    }
    w.StepSeconds(1.5);
    ASSERT_TRUE(w.Find("Panels/LevelCompletePanel")->activeSelf());
    EXPECT_FALSE(w.Find("Panels/LevelFailPanel")->activeSelf());
    // A lower bound: the win must add at least its reward to the 800 coins left after buying the
    // card.
    EXPECT_GE(SaveData::Instance().Coins, 800 + plan.props.winReward);
    EXPECT_EQ(CoinsOnDisk(), SaveData::Instance().Coins);
    EXPECT_EQ(LevelsUnlockedOnDisk(), 1) << "a special level opens no normal one";
    // Next: star 3 is not open, so back to the cards.
    w.Click("Panels/LevelCompletePanel/Panel/NextButton");
    ASSERT_TRUE(Reach("MyLevelSelection", 3));
}

TEST_F(FrameScenesTest, GoldenToppingsAreWorthFive) {
    // Choosing a special level by index, 0 for star 1, goes straight into it without the cards.
    GameManager::Instance().selectedSpecialLevel = 0;
    Start(Scenes::MyGamePlay);
    w.StepSeconds(0.5);
    w.Click("Panels/InstructionPanel/Panel/GoButton");
    w.StepSeconds(0.6);
    int golden = 0, plain = 0;
    // Sorts the first wave's objects by name; a child not named GoldenTarget counts as plain.
    for (auto& go : w.Find("LevelCanvas/Special_1")->children()) (go->name == "GoldenTarget" ? golden : plain)++;
    ASSERT_EQ(golden, 1);
    w.Click("LevelCanvas/Special_1/GoldenTarget");
    // One tap has been made and nothing was caught before it, so the five come from the golden
    // topping alone.
    EXPECT_EQ(GameManager::Instance().totalKills, 5);
}

TEST_F(FrameScenesTest, OffersAnswerAfterEveryLevel) {
    // The panel shown can depend on the last level, so several are tried, with index 4 being level
    // 5.
    for (int level : {0, 1, 2, 4}) {
        w.NewProcess();  // each level from a fresh start
        GameManager::Instance().selectedLevel = level;  // the level last played
        Start(Scenes::MyMainMenu);
        w.Click("Canvas/Menu/OffersButton");
        w.Step();
        int shown = 0;
        // Counting the active panels catches both ways to go wrong: a button that opens nothing,
        // and two offers on top of each other.
        for (auto& panel : w.Find("Canvas/OfferPanels")->children()) shown += panel->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1) << "after level " << level + 1;
    }
}

TEST_F(FrameScenesTest, TheGiftPaysCoinsOnTheCounterAndItsCountdownSurvivesLeaving) {
    Start(Scenes::MyMainMenu);
    EXPECT_EQ(w.Find("Canvas/Menu/GiftTime")->GetComponent<Text>()->text, "00 : 30");
    Start(Scenes::MyPlayerSelection);
    // The countdown begins at 30 s, and 20 s on another screen leave 10. A timer that lived and
    // died with the menu's objects would be back at 30.
    w.StepSeconds(20);
    Start(Scenes::MyMainMenu);  // back: the countdown went on meanwhile
    EXPECT_EQ(w.Find("Canvas/Menu/GiftTime")->GetComponent<Text>()->text, "00 : 10");
    w.StepSeconds(10);
    EXPECT_EQ(w.Find("Canvas/Menu/GiftTime")->GetComponent<Text>()->text, "Open me!");
    w.Click("Canvas/Menu/GiftButton");
    w.Step();
    // The 50 coins are checked in three places: in memory, in the save file and on the menu's
    // counter, which has to follow without the scene being loaded again.
    EXPECT_EQ(SaveData::Instance().Coins, 50);
    EXPECT_EQ(CoinsOnDisk(), 50);
    EXPECT_EQ(w.Find("Canvas/Menu/Coins/Amount")->GetComponent<Text>()->text, "50") << "shown at once";
    EXPECT_EQ(w.Find("Canvas/Menu/GiftWon")->GetComponent<Text>()->text, "+50 Coins");
}

TEST_F(FrameScenesTest, TheShopWaitsForTheFirstChefChoice) {
    Start(Scenes::MyMainMenu);
    auto* shop = w.Find("Canvas/Menu/ShopButton")->GetComponent<Button>();
    EXPECT_FALSE(shop->interactable) << "no chef chosen yet: no shop";
    // Greyed out is not enough: the picture and its caption are hidden too.
    EXPECT_FALSE(shop->GetComponent<Image>()->enabled());
    EXPECT_FALSE(w.Find("Canvas/Menu/ShopButton/Caption")->GetComponent<Text>()->enabled()) << "no word left alone";
    w.NewProcess();
    // Four default entries, put in by hand, stand for the list that the chef screen fills when it
    // starts.
    SaveData::Instance().Players.resize(4);
    GameManager::Instance().Initialized = true;
    Start(Scenes::MyMainMenu);
    // Looked up again, because the earlier pointer belonged to the button of the scene that has
    // been replaced.
    shop = w.Find("Canvas/Menu/ShopButton")->GetComponent<Button>();
    EXPECT_TRUE(shop->interactable);
    w.Click("Canvas/Menu/ShopButton");
    EXPECT_TRUE(w.Find("Canvas/StorePanel")->activeSelf());
}

// The level-complete panel's "Double coins" with the test ad networks: it
// shows once a rewarded video is ready, plays it, and the video watched to
// the end doubles the level's coins, once.
TEST_F(FrameScenesTest, DoubleCoinsPlaysTheRewardedVideoAndDoublesTheRewardOnce) {
    const std::string assets = std::string(PIZZA_SOURCE_DIR) + "/assets";
    w.engine.assetsFolder = assets;
    // The test networks go in before the Boot scene creates the ads manager, so they are there
    // when it starts them.
    InstallSandboxAdNetworks(w.engine, assets);
    // A scene for this test alone, holding just the ads manager. The manager has to outlive the
    // change to the gameplay scene for the offer to find its videos. The folder is captured by
    // value, since the engine keeps the function.
    w.engine.RegisterScene("Boot", [assets] { CreateAdsManagerObject(assets); });
    w.Load("Boot");
    w.StepSeconds(3);  // both networks up, the first videos loaded
    // Does nothing when no ad is open, so it can be called wherever one may have come up. An open
    // ad covers the game and would be in the way of the taps that follow.
    auto closeAnyAd = [this] {
        if (GameObject* close = ResolvePath(w.engine, "SandboxAds/FullScreen/Ad/Close")) {
            w.Click(PathOf(*close));
            w.Step();
        }
    };
    Start(Scenes::MyGamePlay);
    closeAnyAd();
    w.StepSeconds(1);
    CatchEveryToppingOfLevelOne();
    closeAnyAd();  // the win's interstitial
    w.StepSeconds(1);
    ASSERT_TRUE(w.Find("Panels/LevelCompletePanel")->activeSelf());
    // The save started with no coins, so the whole sum was won in this level, and doubling the
    // level's reward doubles the total.
    int won = SaveData::Instance().Coins;
    ASSERT_GT(won, 0);
    ASSERT_TRUE(w.Find("Panels/LevelCompletePanel/Panel/DoubleOffer")->activeSelf()) << "a video is ready";
    w.Click("Panels/LevelCompletePanel/Panel/DoubleOffer/VideoButton");
    w.Step();
    ASSERT_NE(ResolvePath(w.engine, "SandboxAds/FullScreen/Ad/Countdown"), nullptr) << "the rewarded video plays";
    // Lets the countdown run out before closing, as the reward is for a video watched to the end.
    w.StepSeconds(5.5);
    closeAnyAd();
    w.Step();
    EXPECT_EQ(SaveData::Instance().Coins, 2 * won);
    EXPECT_EQ(CoinsOnDisk(), 2 * won);
    EXPECT_EQ(w.Find("Panels/LevelCompletePanel/Panel/Coins")->GetComponent<Text>()->text, std::to_string(2 * won));
    EXPECT_FALSE(w.Find("Panels/LevelCompletePanel/Panel/DoubleOffer")->activeSelf()) << "taken once";
    // The networks are removed so that later tests run without ads, as the won-level test expects
    // when it finds no offer.
    UninstallSandboxAdNetworks();
}

TEST_F(FrameScenesTest, ATimedLevelIsLostWhenTheClockRunsOut) {
    GameManager::Instance().selectedLevel = 3;  // level 4: timed, no instruction
    Start(Scenes::MyGamePlay);
    EXPECT_TRUE(w.Find("Hud/Timer")->activeSelf());
    // The clock starts without a tap, as this level has no instruction panel. The extra 2.5 s
    // leave time for the fail panel to come up.
    w.StepSeconds(PlanLevel(3).props.timeInSeconds + 2.5);
    EXPECT_TRUE(w.Find("Panels/LevelFailPanel")->activeSelf());
    // The clock must stop at zero and not run on below it during the extra time.
    EXPECT_EQ(w.Find("Hud/Timer/Value")->GetComponent<Text>()->text, "00 : 00");
}

TEST_F(FrameScenesTest, AProfileIsMadeByTapsAndTyping) {
    Start(Scenes::MyMainMenu);
    w.Click("Canvas/Menu/ProfileButton");
    ASSERT_TRUE(w.Find("Canvas/ProfilePanel")->activeSelf());
    // The third button, which is stored as index 2 and shown as picture avatar_3.
    w.Click("Canvas/ProfilePanel/Panel/AvatarButton#3");
    // The tap gives the field the focus, so the text queued next goes into it.
    w.Click("Canvas/ProfilePanel/Panel/NameField");
    w.engine.QueueText("mia");
    w.Step();
    w.Click("Canvas/ProfilePanel/Panel/SaveButton");
    EXPECT_FALSE(w.Find("Canvas/ProfilePanel")->activeSelf());
    // Typed in small letters, kept in capitals.
    EXPECT_EQ(SaveData::Instance().ProfileName, "MIA");
    EXPECT_EQ(SaveData::Instance().SelectedAvatar, 2);
    EXPECT_EQ(w.Find("Canvas/Menu/ProfileName")->GetComponent<Text>()->text, "MIA");
    EXPECT_EQ(w.Find("Canvas/Menu/ProfileButton")->GetComponent<Image>()->sprite, Sprite("art/avatar_3"));
}

TEST_F(FrameScenesTest, LevelCardsComeInTwoPagesOfTen) {
    Start(Scenes::MyLevelSelection);
    // Both helpers look their object up anew on each call, so they show the state after the latest
    // tap.
    auto active = [&](const char* path) { return w.Find(path)->activeSelf(); };
    auto page = [&] { return w.Find("Canvas/Pages/Page")->GetComponent<Text>()->text; };
    EXPECT_EQ(page(), "1 / 2");
    // Cards 10 and 11 are the edge between the pages: the last one shown and the first one hidden.
    EXPECT_TRUE(active("Canvas/NormalLevels/Card#10"));
    EXPECT_FALSE(active("Canvas/NormalLevels/Card#11"));
    EXPECT_FALSE(active("Canvas/Pages/PrevPage"));
    w.Click("Canvas/Pages/NextPage");
    EXPECT_EQ(page(), "2 / 2");
    // On the second page the first card is gone and the last, card 20, is there, with no further
    // page to go to.
    EXPECT_FALSE(active("Canvas/NormalLevels/Card"));
    EXPECT_TRUE(active("Canvas/NormalLevels/Card#20"));
    EXPECT_FALSE(active("Canvas/Pages/NextPage"));
    EXPECT_EQ(w.Find("Canvas/NormalLevels/Card#20/Number")->GetComponent<Text>()->text, "20");
    w.Click("Canvas/SpecialTab");
    // The special cards aren't split into pages, so the page buttons leave with the normal tab and
    // return with it.
    EXPECT_FALSE(active("Canvas/Pages"));
    w.Click("Canvas/LevelsTab");
    EXPECT_TRUE(active("Canvas/Pages"));
}

TEST_F(FrameScenesTest, PlayerSelectionDressesEachChefInItsCoat) {
    Start(Scenes::MyPlayerSelection);
    for (int i = 1; i <= 4; ++i) {
        auto* body = w.Find("Chef" + std::to_string(i) + "/Body")->GetComponent<SkinnedMeshRenderer>();
        ASSERT_NE(body, nullptr);
        // Checks that the body has a coat texture from the chef set, not which coat each chef
        // wears.
        EXPECT_NE(body->materials[0].textures["_MainTex"].name.find("chef_body"), std::string::npos);
    }
    // Starting this screen fills the list, one entry for each chef, with no tap needed.
    EXPECT_EQ(SaveData::Instance().Players.size(), 4u);
}

}  // namespace
