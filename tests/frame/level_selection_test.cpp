/*
 * Tests the level selection screen of Vorn_LevelSelection. OpenSelection builds a grid of normal
 * cards, a grid of special cards with prices, the unlock panel and the tabs, then opens the scene
 * so that the controller can dress the cards from SaveData. Tests press cards or call the
 * controller's button methods, then check sprites, labels, the saved file and the scene reached.
 * Progress is held as two counts, LevelsUnlocked and EventsUnlocked, and a test that needs
 * particular values sets them before OpenSelection.
 */
#include <gtest/gtest.h>

#include <string>

#include "FrameFixture.h"
#include "frame/Vorn_LevelSelection.h"
#include "platform/scene/UI.h"
#include "state/GameManager.h"
#include "state/SaveData.h"

using namespace pz;
using pz::test::SavedGame;

namespace {

const Sprite kOpen("open"), kLocked("locked");

struct LevelSelectionTest : test::FrameTest {
    Ref<Vorn_LevelSelection> sel;

    // `prices` of the special levels; the first is configured open when
    // `firstOpen`.
    void OpenSelection(int normal = 20, std::vector<int> prices = {0, 200, 300}, bool firstOpen = true) {
        Target("MyGamePlay");
        Target("MyPlayerSelection");
        Open("MyLevelSelection", [=, this] {
            auto* s = GameObject::Create("Selection")->AddComponent<Vorn_LevelSelection>();
            sel = s;
            s->PreviousScene = Scenes::MyPlayerSelection;
            s->NextScene = Scenes::MyGamePlay;
            LevelSelectionUI& ui = s->levelSelectionUI;
            ui.defaultImage = kOpen;
            ui.lockedImage = kLocked;
            ui.loadingPanel = GameObject::Create("Loading");
            ui.loadingPanel->SetActive(false);
            ui.normalLevelPanel = GameObject::Create("Normal");
            ui.specialLevelPanel = GameObject::Create("Special");
            ui.eventsBtn = GameObject::Create("EventsTab");
            ui.levelsBtn = GameObject::Create("LevelsTab");
            ui.unlockAllLevelsBtn = GameObject::Create("UnlockAll");
            // Starts hidden, so that the tab test can see the controller switch it on.
            GameObject* counter = GameObject::Create("Counter");
            counter->SetActive(false);
            ui.totalCoins = GameObject::Create("Coins", counter)->AddComponent<Text>();
            ui.notEnoughCoins = GameObject::Create("NotEnough")->AddComponent<Text>();
            ui.loadProgressText = GameObject::Create("Percent")->AddComponent<Text>();
            ui.barFill = GameObject::Create("Bar")->AddComponent<Image>();
            // The controller is handed only the panel and has to reach the price text through its
            // children. The nesting and order of Box, Title, Option and Price are therefore part
            // of what it relies on.
            GameObject* panel = GameObject::Create("Unlock");
            GameObject* box = GameObject::Create("Box", panel);
            GameObject::Create("Title", box);
            GameObject* option = GameObject::Create("Option", box);
            GameObject::Create("Price", option)->AddComponent<Text>();
            panel->SetActive(false);
            ui.unlockPanel = panel;
            // Only the button of each card is passed on; its image and label are found from there,
            // so each card must carry both.
            for (int i = 0; i < normal; ++i) {
                GameObject* card = GameObject::Create("Card", ui.normalLevelPanel.get());
                card->AddComponent<Image>();
                GameObject::Create("Label", card)->AddComponent<Text>();
                s->normalLevelProps.push_back({card->AddComponent<Button>()});
            }
            for (size_t i = 0; i < prices.size(); ++i) {
                GameObject* card = GameObject::Create("Special", ui.specialLevelPanel.get());
                card->AddComponent<Image>();
                // The price tag is reached from the card's button in the same way, as first child
                // of first child. Overlay and Price below follow the same path.
                GameObject* overlay = GameObject::Create("Lock", card);
                GameObject* tag = GameObject::Create("Tag", overlay);
                GameObject::Create("Price", tag)->AddComponent<Text>();
                SpecialLevelProperties p;
                p.gamelLevel = card->AddComponent<Button>();
                // Only the first special level can be configured open, and the rest are always
                // offered for coins.
                p.isLocked = !(i == 0 && firstOpen);
                p.unlockType = SpecialLevelProperties::UnlockType::withCoins;
                p.unlockCoins = prices[i];
                s->specialLevelProps.push_back(p);
            }
        });
    }
    Button* Card(int i) { return sel->normalLevelProps[size_t(i)].gamelLevel.get(); }
    Button* Special(int i) { return sel->specialLevelProps[size_t(i)].gamelLevel.get(); }
    GameObject* Overlay(int i) { return Special(i)->gameObject().child(0); }
    std::string Price(int i) { return Overlay(i)->child(0)->child(0)->GetComponent<Text>()->text; }
};

TEST_F(LevelSelectionTest, FreshInstallOpensOnlyTheFirstCard) {
    OpenSelection();
    Text* first = Card(0)->gameObject().child(0)->GetComponent<Text>();
    EXPECT_EQ(first->text, "1");
    EXPECT_TRUE(Card(0)->interactable);
    EXPECT_EQ(Card(0)->GetComponent<Image>()->sprite, kOpen);
    // A locked card gets the locked sprite, ignores taps and hides its label. The number is still
    // written to the hidden label, so it is right as soon as the card opens.
    for (int i = 1; i < 20; ++i) {
        EXPECT_EQ(Card(i)->GetComponent<Image>()->sprite, kLocked) << i;
        EXPECT_FALSE(Card(i)->interactable) << i;
        EXPECT_FALSE(Card(i)->gameObject().child(0)->activeSelf()) << i;
        EXPECT_EQ(Card(i)->gameObject().child(0)->GetComponent<Text>()->text, std::to_string(i + 1));
    }
    EXPECT_EQ(sel->levelSelectionUI.totalCoins->text, "000");
    EXPECT_TRUE(w.Find("UnlockAll")->activeSelf());
}

TEST_F(LevelSelectionTest, UnlockAllButtonHiddenOnlyOnEquality) {
    // The count is compared with the 20 cards for equality: 20 hides the button, while both 3 and
    // 25 leave it visible.
    struct Case { int unlocked; bool shown; };
    for (Case c : {Case{20, false}, Case{25, true}, Case{3, true}}) {
        w.NewProcess();
        SaveData::Instance().LevelsUnlocked = c.unlocked;
        GameManager::Instance().Initialized = true;
        OpenSelection();
        EXPECT_EQ(w.Find("UnlockAll")->activeSelf(), c.shown) << c.unlocked;
    }
}

TEST_F(LevelSelectionTest, FirstSpecialLevelOpensOncePerInstallAndSaves) {
    OpenSelection();
    // The count starts at 0, and the card configured as open raises it to 1 during the first
    // visit. The new count is saved at once, without any tap.
    EXPECT_EQ(SaveData::Instance().EventsUnlocked, 1);
    EXPECT_EQ(SavedGame()["EventsUnlocked"], 1);
    EXPECT_FALSE(Overlay(0)->activeSelf());
    // The locked ones keep their offers on this first visit too.
    EXPECT_TRUE(Overlay(1)->activeSelf());
    EXPECT_EQ(Price(1), "200");
    EXPECT_EQ(Price(2), "300");
    EXPECT_TRUE(Special(0)->interactable);
    EXPECT_FALSE(Special(1)->interactable);
    EXPECT_EQ(Special(1)->GetComponent<Image>()->sprite, kLocked);
}

TEST_F(LevelSelectionTest, LockedSpecialCardsShowTheirPrices) {
    OpenSelection(20, {100, 200, 300}, false);
    // With no card configured open nothing is granted, so the count stays 0 and all three cards
    // keep their overlays and prices.
    EXPECT_EQ(SaveData::Instance().EventsUnlocked, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Overlay(i)->activeSelf());
        EXPECT_EQ(Price(i), std::to_string((i + 1) * 100));
    }
}

TEST_F(LevelSelectionTest, BuyingTheThirdOfferOpensTheSecondAtTheThirdPrice) {
    SaveData::Instance().Coins = 500;
    OpenSelection();
    // UnlockBtn takes an index from 0 and chooses the offer that PurchaseWithCoins then pays for,
    // so it has to come first.
    sel->UnlockBtn(2);
    EXPECT_TRUE(w.Find("Unlock")->activeSelf());
    EXPECT_EQ(w.Find("Unlock/Box/Option/Price")->GetComponent<Text>()->text, "300");
    sel->PurchaseWithCoins();
    EXPECT_FALSE(w.Find("Unlock")->activeSelf());
    // Open special levels are held as a count, so a purchase opens the next card in order,
    // whichever offer was paid. Here the count goes from 1 to 2, which opens index 1, and the
    // price of index 2 is taken: 500 - 300 = 200.
    EXPECT_EQ(SaveData::Instance().EventsUnlocked, 2);
    EXPECT_EQ(SaveData::Instance().Coins, 200);
    EXPECT_TRUE(Special(1)->interactable);
    EXPECT_FALSE(Special(2)->interactable);
    EXPECT_EQ(sel->levelSelectionUI.totalCoins->text, "200");
    // The purchase is kept at once.
    EXPECT_EQ(SavedGame()["Coins"], 200);
    EXPECT_EQ(SavedGame()["EventsUnlocked"], 2);
}

TEST_F(LevelSelectionTest, CoinPurchaseEdges) {
    struct Case { int coins; bool bought; const char* shown; };
    // The offer costs 200. Exactly 200 coins are enough and leave 0, shown as "000"; with 199
    // nothing is bought, the panel stays open and the notice appears.
    for (Case c : {Case{200, true, "000"}, Case{199, false, "199"}}) {
        w.NewProcess();
        SaveData::Instance().Coins = c.coins;
        GameManager::Instance().Initialized = true;
        OpenSelection();
        sel->UnlockBtn(1);
        sel->PurchaseWithCoins();
        // The base value is 1, not 0, because the first special level was already opened when the
        // scene started.
        EXPECT_EQ(SaveData::Instance().EventsUnlocked, c.bought ? 2 : 1) << c.coins;
        EXPECT_EQ(w.Find("Unlock")->activeSelf(), !c.bought);
        EXPECT_EQ(sel->levelSelectionUI.notEnoughCoins->enabled(), !c.bought);
        EXPECT_EQ(w.log.Contains("Not Enough Coins"), !c.bought);
        if (c.bought) {
            EXPECT_EQ(sel->levelSelectionUI.totalCoins->text, c.shown);
        }
    }
}

TEST_F(LevelSelectionTest, DamagedCountsNeverLockTheFirstLevel) {
    SaveData::Instance().LevelsUnlocked = -4;
    // A count far above the three special levels opens all of them without reading past the end of
    // the list. The negative count above is treated as one open level.
    SaveData::Instance().EventsUnlocked = 99;
    GameManager::Instance().Initialized = true;
    OpenSelection();
    EXPECT_TRUE(Card(0)->interactable);
    EXPECT_FALSE(Card(1)->interactable);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Special(i)->interactable) << i;
    EXPECT_EQ(SaveData::Instance().LevelsUnlocked, -4);  // kept as stored
}

TEST_F(LevelSelectionTest, OutOfRangeOfferIsLoggedNotShown) {
    OpenSelection();
    // Only indices 0 to 2 exist. The bad index is refused before the panel opens, so there is no
    // offer on screen to pay for.
    sel->UnlockBtn(9);
    EXPECT_FALSE(w.Find("Unlock")->activeSelf());
    EXPECT_TRUE(w.log.Contains("special level 9 does not exist"));
}

TEST_F(LevelSelectionTest, CardTapTintsAndPlayCarriesTheChoice) {
    // Five open levels make indices 0 to 4 tappable, so index 3 is a card that can be chosen.
    SaveData::Instance().LevelsUnlocked = 5;
    GameManager::Instance().Initialized = true;
    OpenSelection();
    Card(3)->Click();
    EXPECT_EQ(sel->selected(), 3);
    EXPECT_EQ(Card(3)->GetComponent<Image>()->color, Color(0, 1, 0, 1));
    EXPECT_EQ(Card(0)->GetComponent<Image>()->color, Color(1, 1, 1, 1));
    // A special card's tap does nothing.
    Special(0)->Click();
    EXPECT_EQ(sel->selected(), 3);
    sel->PlayLevel();
    // GameManager carries the index to the gameplay scene, which reads selectedLevel when it
    // opens.
    EXPECT_EQ(GameManager::Instance().selectedLevel, 3);
    EXPECT_TRUE(w.Find("Loading")->activeSelf());
    w.StepUntil([&] { return scene() == "MyGamePlay"; }, 2);
    EXPECT_EQ(scene(), "MyGamePlay");
}

TEST_F(LevelSelectionTest, TabsShowOneGridAndTheOtherTab) {
    SaveData::Instance().Coins = 0;
    OpenSelection();
    sel->SpecialEvents();
    EXPECT_TRUE(w.Find("Special")->activeSelf());
    EXPECT_FALSE(w.Find("Normal")->activeSelf());
    // The button of the tab being shown is hidden and the other one is visible, so there is always
    // a way to switch back.
    EXPECT_TRUE(w.Find("LevelsTab")->activeSelf());
    EXPECT_FALSE(w.Find("EventsTab")->activeSelf());
    EXPECT_TRUE(w.Find("Counter")->activeSelf());
    EXPECT_EQ(sel->levelSelectionUI.totalCoins->text, "000");
    sel->NormalLevels();
    EXPECT_TRUE(w.Find("Normal")->activeSelf());
    EXPECT_TRUE(w.Find("EventsTab")->activeSelf());
    EXPECT_FALSE(w.Find("LevelsTab")->activeSelf());
}

TEST_F(LevelSelectionTest, UnlockAllOpensEveryCardAndHidesItsButtonASecondLater) {
    OpenSelection();
    sel->UnlockAllLevels();
    // The count is set to the number of normal cards, and the cards are refreshed at once without
    // opening the scene again.
    EXPECT_EQ(SaveData::Instance().LevelsUnlocked, 20);
    EXPECT_EQ(SavedGame()["LevelsUnlocked"], 20);
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(Card(i)->interactable) << i;
    // 0.9 and then 1.1 seconds bracket the one second delay before the button goes.
    w.StepSeconds(0.9);
    EXPECT_TRUE(w.Find("UnlockAll")->activeSelf());
    w.StepSeconds(0.2);
    EXPECT_FALSE(w.Find("UnlockAll")->activeSelf());
}

TEST_F(LevelSelectionTest, BackLoadsAtOnce) {
    OpenSelection();
    sel->BackBtn();
    // One frame is enough, because going back skips the loading screen that PlayLevel shows.
    w.Step();
    EXPECT_EQ(scene(), "MyPlayerSelection");
}

}  // namespace
