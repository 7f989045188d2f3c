/*
 * Runs the pizza selection against a small scene, a save file and ads that the tests control. At
 * its start the selection merges the saved locks with the scene's and writes the result back. A
 * tap then chooses an open kind, pays coins for a priced one or shows a rewarded video, and a kind
 * that opens is saved and chosen. A video's reward arrives later through the ad manager, so asking
 * for a video and being paid for it are separate steps. Coins, locks and the chosen index live in
 * the shared SaveData and GameManager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "pizza/SelectionPizza.h"
#include "platform/core/Scene.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"
#include "support/SaveFile.h"

using namespace pz;
using pz::test::SavedGame;

namespace {

// The lock settings that the scene gives a kind before a save is applied. With both video and
// coins set, the video decides.
struct KindSetup {
    bool locked = false, video = false, coins = false;
    int price = 0;
};

// The selection in a scene of its own, built like the real one but small:
// kinds with their buttons and badges, the panels and the preview.
struct SelectionTest : pz::test::AdsFixture {
    std::vector<KindSetup> kinds = {
        {false, false, false, 0},  // 0 open
        {true, false, true, 300},  // 1 coins
        {true, true, false, 0},    // 2 video
        {true, true, true, 500},   // 3 both: the video wins
        {true, false, false, 0},   // 4 locked, no way to open it
    };
    // Both switches, like kinds, are read by Open and have to be set before it.
    bool withAdsManager = true;
    bool withPreviews = true;
    SelectionPizza* s = nullptr;
    std::vector<ItemInfo*> info;
    std::vector<Button*> buttons;
    AudioSource* selectSfx = nullptr;

    void SetUp() override {
        AdsFixture::SetUp();
        w.engine.RegisterScene("ProductSelection", [] {});
    }

    // Builds the scene (with the ad manager when asked) and runs its start.
    void Open() {
        if (withAdsManager) {
            StartBoth();
        } else {
            w.EmptyScene();
        }
        // Open can run twice in one test; the pointers from the earlier scene have to go before
        // the new cards are added.
        info.clear();
        buttons.clear();
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        auto* go = GameObject::Create("Selection");
        s = go->AddComponent<SelectionPizza>();
        selectSfx = GameObject::Create("SelectSound")->AddComponent<AudioSource>();
        selectSfx->clip = AudioClip{"sounds/pop", 0.5f};
        s->itemSelectSFX = selectSfx;
        for (size_t i = 0; i < kinds.size(); ++i) {
            auto* card = GameObject::Create("Kind" + std::to_string(i), canvas);
            card->localPosition = {-500 + 200 * float(i), 0, 0};
            card->AddComponent<Image>();
            auto* k = card->AddComponent<ItemInfo>();
            k->itemBtn = card->AddComponent<Button>();
            k->lockIcon = GameObject::Create("Lock", card);
            k->videoBtn = GameObject::Create("Video", card);
            k->coinSlot = GameObject::Create("Price", card);
            k->unlockCoins = GameObject::Create("Amount", card)->AddComponent<Text>();
            k->isLocked = kinds[i].locked;
            k->videoUnlock = kinds[i].video;
            k->coinsUnlock = kinds[i].coins;
            k->requiredCoins = kinds[i].price;
            // Cards, previews and the test's own lists grow in step, so one index means the same
            // kind in each of them.
            s->itemInfo.push_back(k);
            if (withPreviews) s->pizzaArray.push_back(Sprite("art/pizza_" + std::to_string(i)));
            info.push_back(k);
            buttons.push_back(k->itemBtn.get());
        }
        s->pizzaImage = GameObject::Create("Preview", canvas)->AddComponent<Image>();
        s->pizzaImage->SetEnabled(false);
        s->nextButton = GameObject::Create("Next", canvas);
        s->nextButton->SetActive(false);
        s->notEnoughPanel = GameObject::Create("NotEnough", canvas);
        s->notEnoughPanel->SetActive(false);
        s->noVideoPanel = GameObject::Create("NoVideo", canvas);
        s->noVideoPanel->SetActive(false);
        s->loadingPanel = GameObject::Create("Loading", canvas);
        s->loadingPanel->SetActive(false);
        s->fillBar = GameObject::Create("Bar", canvas)->AddComponent<Image>();
        s->totalCoins = GameObject::Create("Coins", canvas)->AddComponent<Text>();
        w.Step();  // start
    }
    void Tap(int i) { buttons[size_t(i)]->Click(); }
    bool Shown(const Ref<GameObject>& g) const { return g->activeSelf(); }
    // Reads the locks from the file and not from memory, which proves that they were written.
    // Without a saved object the list is empty.
    static std::vector<bool> SavedLocks() {
        std::vector<bool> out;
        Json file = SavedGame();
        if (file.is_object())
            for (auto& p : file["pizzaProps"]) out.push_back(p["isLocked"].get<bool>());
        return out;
    }
    void MakeRewardedReady() { LoadAdMobRewarded(); }
    int Shows() const { return admob.log.Count("Rewarded.Show"); }
};

TEST_F(SelectionTest, AFirstRunSavesOneLockPerKindFromTheSceneBeforeAnyTap) {
    Open();
    // The file already holds five locks straight after Open, taken from the scene, without a
    // purchase or tap having caused the save.
    EXPECT_EQ(SavedLocks(), (std::vector<bool>{false, true, true, true, true}));
    EXPECT_EQ(s->totalCoins->text, "000");
    // The badges follow the locks; a video kind shows the video badge even with a price.
    struct Badges { bool lock, video, price; };
    const Badges want[] = {{false, false, false}, {true, false, true}, {true, true, false}, {true, true, false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Shown(info[size_t(i)]->lockIcon), want[i].lock);
        EXPECT_EQ(Shown(info[size_t(i)]->videoBtn), want[i].video);
        EXPECT_EQ(Shown(info[size_t(i)]->coinSlot), want[i].price);
    }
    EXPECT_EQ(info[1]->unlockCoins->text, "300");
    EXPECT_TRUE(Shown(info[4]->lockIcon));
}

TEST_F(SelectionTest, AnOlderSaveKeepsItsLocksAndNewKindsTakeTheSceneDefaults) {
    SaveData::Instance().pizzaProps = {{false}, {false}};  // two kinds, both opened back then
    Open();
    // The two saved entries win over the scene, so kind 1 opens although the scene locks it; kinds
    // 2 to 4 are filled in from the scene and saved.
    EXPECT_EQ(SavedLocks(), (std::vector<bool>{false, false, true, true, true}));
    EXPECT_FALSE(info[1]->isLocked);
    EXPECT_FALSE(Shown(info[1]->lockIcon));
    // Entries beyond the scene's kinds are left alone.
    SaveData::Instance().pizzaProps = std::vector<PizzaProps>(7, PizzaProps{false});
    Open();
    // Five cards read the first five entries; the list is neither cut nor rebuilt.
    EXPECT_EQ(SaveData::Instance().pizzaProps.size(), 7u);
    EXPECT_FALSE(info[4]->isLocked);
}

TEST_F(SelectionTest, AnOpenKindIsChosenAndPreviewedAndTheNextButtonAppears) {
    Open();
    Tap(0);
    EXPECT_EQ(GameManager::Instance().pizzaIndex, 0);
    EXPECT_TRUE(s->pizzaImage->enabled());
    EXPECT_EQ(s->pizzaImage->sprite.name, "art/pizza_0");
    EXPECT_TRUE(Shown(s->nextButton));
    EXPECT_EQ(selectSfx->playSerial(), 1u);
}

TEST_F(SelectionTest, ALockedKindPlaysTheSoundAndLeavesTheChoiceAlone) {
    Open();
    Tap(0);
    Tap(4);
    EXPECT_EQ(GameManager::Instance().pizzaIndex, 0);
    EXPECT_EQ(selectSfx->playSerial(), 2u);
    EXPECT_EQ(s->pendingReward(), SelectionPizza::RewardType::SelectionItem);
}

TEST_F(SelectionTest, CoinsBuyAKindAtTheExactPriceAndItStaysBoughtOnTheNextVisit) {
    // Exactly the price of kind 1. Paying leaves 0, and the same tap also chooses the kind.
    SaveData::Instance().Coins = 300;
    Open();
    Tap(1);
    EXPECT_EQ(SaveData::Instance().Coins, 0);
    EXPECT_EQ(s->totalCoins->text, "000");
    EXPECT_EQ(GameManager::Instance().pizzaIndex, 1);
    EXPECT_TRUE(Shown(s->nextButton));
    EXPECT_FALSE(Shown(info[1]->lockIcon));
    EXPECT_FALSE(Shown(s->notEnoughPanel));
    EXPECT_EQ(SavedLocks(), (std::vector<bool>{false, false, true, true, true}));
    // A new process reads the file again.
    NewProcess();
    // The lock now comes from the file, over the scene's own locked setting for kind 1.
    Open();
    EXPECT_FALSE(info[1]->isLocked);
    EXPECT_FALSE(Shown(info[1]->lockIcon));
    EXPECT_FALSE(Shown(info[1]->coinSlot));
}

TEST_F(SelectionTest, TooFewCoinsShowTheNotEnoughPanelAndChangeNothing) {
    // One coin below the price of 300, the other side of the boundary from the purchase at exactly
    // 300.
    SaveData::Instance().Coins = 299;
    Open();
    Tap(1);
    EXPECT_TRUE(Shown(s->notEnoughPanel));
    EXPECT_EQ(SaveData::Instance().Coins, 299);
    EXPECT_TRUE(info[1]->isLocked);
    EXPECT_FALSE(Shown(s->nextButton));
}

TEST_F(SelectionTest, FreeCoinsFromTheNotEnoughPanelAdd1000AndCloseIt) {
    SaveData::Instance().Coins = 100;
    Open();
    MakeRewardedReady();
    Tap(1);
    ASSERT_TRUE(Shown(s->notEnoughPanel));
    // This asks for the video; the 1000 coins come with GiveReward, so 100 becomes 1100 there and
    // not here.
    s->GetRewardedCoins();
    EXPECT_EQ(Shows(), 1);
    EXPECT_EQ(SaveData::Instance().Coins, 100);  // shown, not yet watched
    m->GiveReward();
    EXPECT_EQ(SaveData::Instance().Coins, 1100);
    EXPECT_EQ(s->totalCoins->text, "1100");
    EXPECT_FALSE(Shown(s->notEnoughPanel));
    // Free coins open no kind.
    EXPECT_TRUE(info[2]->isLocked);
    EXPECT_TRUE(info[3]->isLocked);
    EXPECT_EQ(SavedGame()["Coins"], 1100);
}

// A purse near the top holds at the top instead of wrapping negative; a
// negative one shows "000" and the next earning starts it from nothing.
TEST_F(SelectionTest, FreeCoinsOnAFullPurseHoldAtTheTop) {
    // Just 647 below the largest 32-bit int. Adding 1000 would pass it, so 353 of the coins are
    // dropped and the purse stops at 2147483647.
    SaveData::Instance().Coins = 2147483000;
    Open();
    MakeRewardedReady();
    s->GetRewardedCoins();
    m->GiveReward();
    EXPECT_EQ(SaveData::Instance().Coins, 2147483647);
    EXPECT_EQ(s->totalCoins->text, "2147483647");
    EXPECT_EQ(pz::test::SavedCoins(), 2147483647) << "and the file holds the top too";
}

TEST_F(SelectionTest, ANegativePurseShowsZerosBuysNothingAndFreeCoinsStartItFromNothing) {
    SaveData::Instance().Coins = -300;
    Open();
    MakeRewardedReady();
    EXPECT_EQ(s->totalCoins->text, "000");
    Tap(1);
    EXPECT_TRUE(Shown(s->notEnoughPanel));
    EXPECT_TRUE(info[1]->isLocked);
    EXPECT_EQ(SaveData::Instance().Coins, -300);
    s->GetRewardedCoins();
    m->GiveReward();
    // The debt is not subtracted: -300 counts as 0, giving 1000 and not 700.
    EXPECT_EQ(SaveData::Instance().Coins, 1000);
    EXPECT_EQ(s->totalCoins->text, "1000");
}

TEST_F(SelectionTest, AVideoWatchedForAVideoKindOpensItKeepsTheCoinsAndSaves) {
    Open();
    MakeRewardedReady();
    Tap(3);  // video and price: the video wins
    EXPECT_EQ(Shows(), 1);
    EXPECT_FALSE(Shown(s->notEnoughPanel));
    m->GiveReward();
    // The purse began at 0. The video pays its 1000 coins and opens the kind, and the price of 500
    // is not taken.
    EXPECT_EQ(SaveData::Instance().Coins, 1000);
    EXPECT_FALSE(info[3]->isLocked);
    EXPECT_FALSE(Shown(info[3]->lockIcon));
    EXPECT_EQ(GameManager::Instance().pizzaIndex, 3);
    EXPECT_TRUE(Shown(s->nextButton));
    EXPECT_EQ(SavedLocks(), (std::vector<bool>{false, true, true, false, true}));
    // A later video (free coins) adds coins and opens nothing more.
    s->GetRewardedCoins();
    m->GiveReward();
    EXPECT_EQ(SaveData::Instance().Coins, 2000);
    EXPECT_TRUE(info[2]->isLocked);
}

TEST_F(SelectionTest, WithoutAReadyVideoOrAnAdManagerTheNoVideoPanelShows) {
    Open();
    Tap(2);
    EXPECT_TRUE(Shown(s->noVideoPanel));
    EXPECT_EQ(Shows(), 0);
    NewProcess();
    // The second half runs with no ad manager at all and must end at the same panel.
    withAdsManager = false;
    Open();
    s->GetRewardedCoins();
    EXPECT_TRUE(Shown(s->noVideoPanel));
}

TEST_F(SelectionTest, RewardsReachTheSelectionOnlyWhileItIsUp) {
    Open();
    s->gameObject().SetActive(false);
    // While inactive the selection does not listen, so this reward changes nothing; it is not paid
    // later either, as the total after the second reward is 1000 and not 2000.
    m->GiveReward();
    EXPECT_EQ(SaveData::Instance().Coins, 0);
    s->gameObject().SetActive(true);
    m->GiveReward();
    EXPECT_EQ(SaveData::Instance().Coins, 1000);
    // Switching off and on again leaves one listener. A second one would pay each reward twice.
    EXPECT_EQ(m->onRewardedVideoAdCompletedEvent.listenerCount(), 1u);
}

TEST_F(SelectionTest, WithoutAPreviewTheKindIsChosenButNextStaysHidden) {
    withPreviews = false;
    Open();
    // The choice does not depend on the preview, but the next button does, and pizzaArray is empty
    // here.
    Tap(0);
    EXPECT_EQ(GameManager::Instance().pizzaIndex, 0);
    EXPECT_FALSE(Shown(s->nextButton));
}

TEST_F(SelectionTest, AKindIndexOutsideTheCardsIsLoggedAndChangesNothing) {
    Open();
    GameManager::Instance().pizzaIndex = 0;
    // 5 is the first index past the last card. SelectItem is called directly, since no button
    // carries these numbers.
    for (int bad : {-1, 5, 99}) s->SelectItem(bad);
    EXPECT_EQ(w.log.Count("is not one of the 5 kinds"), 3);
    EXPECT_EQ(GameManager::Instance().pizzaIndex, 0);
}

TEST_F(SelectionTest, NextFillsTheBarOverThreeSecondsThenLoadsTheShop) {
    Open();
    s->Next();
    EXPECT_TRUE(Shown(s->loadingPanel));
    w.StepSeconds(2.9);
    EXPECT_NE(SceneManager::ActiveSceneName(), "ProductSelection");
    // 2.9 of 3 s is a fill of about 0.97 when the bar rises evenly.
    EXPECT_GT(s->fillBar->fillAmount(), 0.9f);
    w.StepSeconds(0.2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "ProductSelection");
}

TEST_F(SelectionTest, AnInterstitialIsAskedForAtStart) {
    // Not Open: the interstitial has to be ready before the selection starts, and Open would start
    // both in one go. The component gets none of its references here, so its start has to manage
    // without them.
    StartBoth();
    LoadAdMobInterstitial();
    auto* go = GameObject::Create("Selection");
    go->AddComponent<SelectionPizza>();
    w.Step();
    EXPECT_EQ(admob.log.Count("Interstitial.Show"), 1);
}

}  // namespace
