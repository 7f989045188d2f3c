/*
 * Checks which purchase offer the panels manager puts up, what each purchase grants, and how the
 * store displays its items. A test prepares the save record and the selected level, builds a
 * manager with chosen slots while its object is inactive, and then activates it, since the choice
 * is made on activation. Where the choice is drawn, the random source is seeded first so that the
 * result can be repeated. The save record and GameManager are shared objects that the manager
 * reads, so they must be set before activating.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ads/IAPPanelsManager.h"
#include "ads/Vorn_StoreManager.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/data/Files.h"
#include "platform/scene/Audio.h"
#include "platform/scene/UI.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"
#include "support/HeadlessWorld.h"
#include "support/SaveFile.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

class OfferPanels : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::Instance().Initialized = true;  // the save record below is the loaded one
        w.EmptyScene();
    }

    // Everything unlocked: ads removed, every player, 20 levels.
    void AllUnlocked(bool adsRemoved = true) {
        SaveData& s = SaveData::Instance();
        s.RemoveAds = adsRemoved;
        s.Players = {PlayerProps{}, PlayerProps{}};
        for (auto& p : s.Players) p.isLocked = false;
        s.LevelsUnlocked = 20;
    }

    // A manager with one slot per type (no panel where `panel` is false), left disabled.
    IAPPanelsManager* Make(const std::vector<std::pair<PanelType, bool>>& slots,
                           IAPPanelsManager::ActivationType type = IAPPanelsManager::ActivationType::simple) {
        // Inactive before the component is added, so the manager is not enabled until its type and
        // slots are filled in and a test calls Activate.
        auto* go = GameObject::Create("Offers");
        go->SetActive(false);
        auto* m = go->AddComponent<IAPPanelsManager>();
        m->activationType = type;
        for (auto& [kind, hasPanel] : slots) {
            pz::IAP_Panels slot;
            slot.panelType = kind;
            // The panel is a child of the manager's object. Without one the slot still takes its
            // index, so positions in the result match the list given.
            if (hasPanel) slot._Panel = GameObject::Create("Panel", go);
            m->IAP_Panels.push_back(slot);
        }
        return m;
    }
    // Returns slot indexes, not panel types. It reads each panel's own active flag, so the state
    // of the parent does not matter.
    static std::vector<int> Shown(IAPPanelsManager* m) {
        std::vector<int> shown;
        for (size_t i = 0; i < m->IAP_Panels.size(); ++i)
            if (m->IAP_Panels[i]._Panel && m->IAP_Panels[i]._Panel->activeSelf()) shown.push_back(int(i));
        return shown;
    }
    // Switching off first makes an already active manager go through enabling again, so one
    // manager can serve many rounds.
    static void Activate(IAPPanelsManager* m) {
        m->gameObject().SetActive(false);
        m->gameObject().SetActive(true);
    }
    HeadlessWorld w;
};

TEST_F(OfferPanels, SimpleActivationOffersOnLevelZeroAndEveryThird) {
    auto* m = Make({{PanelType::firstCoinPack, true}});
    for (int level = 0; level <= 6; ++level) {
        GameManager::Instance().selectedLevel = level;
        Activate(m);
        // Levels 0, 3 and 6 offer; 1, 2, 4 and 5 also have to take down what the round before left
        // showing.
        bool offered = level % 3 == 0;
        EXPECT_EQ(Shown(m), offered ? std::vector<int>{0} : std::vector<int>{}) << "level " << level;
    }
}

TEST_F(OfferPanels, RandomActivationOffersOnADrawOfOneFromTheSeedableSource) {
    auto* m = Make({{PanelType::firstCoinPack, true}}, IAPPanelsManager::ActivationType::random);
    int offers = 0;
    for (uint32_t seed = 0; seed < 120; ++seed) {
        Random::InitState(seed);
        int expected = Random::Range(0, 6);  // the draw an activation makes first
        // Seeded a second time so the manager draws the same number just read as expected. This
        // holds only while its activation draw comes before any other draw.
        Random::InitState(seed);
        Activate(m);
        EXPECT_EQ(m->activationProbability, expected) << seed;
        EXPECT_EQ(Shown(m).size(), expected == 1 ? 1u : 0u) << seed;
        offers += expected == 1;
    }
    // 120 seeds at one in six give about 20 offers. The bounds are wide because the seeds are
    // fixed but the draw is not perfectly even.
    EXPECT_GT(offers, 8);  // about one in six of 120
    EXPECT_LT(offers, 35);
}

TEST_F(OfferPanels, NothingCompleteIsOffered) {
    AllUnlocked();
    auto* m = Make({{PanelType::removeAds, true}, {PanelType::unlockPlayers, true}, {PanelType::unlockLevels, true},
                    {PanelType::unlockEverything, true}});
    Activate(m);
    EXPECT_TRUE(Shown(m).empty());
    // Whatever the name suggests, an empty list here means that no slot was left to choose.
    EXPECT_TRUE(m->excludedNumbers.empty()) << "every candidate was ruled out";
    EXPECT_EQ(m->unlockCount, 2);

    auto* withPack = Make({{PanelType::removeAds, true}, {PanelType::unlockPlayers, true},
                           {PanelType::unlockLevels, true}, {PanelType::unlockEverything, true},
                           {PanelType::secondCoinPack, true}});
    Random::InitState(7);
    // The level is not set here, so the offer relies on the selected level being one at which
    // simple activation offers. Only the coin pack at index 4 is still open, so the seed cannot
    // change the outcome.
    Activate(withPack);
    EXPECT_EQ(Shown(withPack), std::vector<int>{4});
}

TEST_F(OfferPanels, UnlockEverythingNeedsAnAvailableIncompleteUnlock) {
    AllUnlocked(false);  // ads still on, but no removeAds slot exists
    // The ads are still on, but with no removeAds slot that does not count, and the levels are
    // complete, so the bundle has nothing left to offer.
    auto* m = Make({{PanelType::unlockEverything, true}, {PanelType::unlockLevels, true}});
    Activate(m);
    EXPECT_TRUE(Shown(m).empty());
}

TEST_F(OfferPanels, TwentyFiveLevelsDoNotCountAsAllUnlocked) {
    AllUnlocked();
    // The save counts as complete at 20 levels but not at 25, so a higher number brings the offer
    // back.
    SaveData::Instance().LevelsUnlocked = 25;
    auto* m = Make({{PanelType::unlockLevels, true}});
    Activate(m);
    EXPECT_EQ(Shown(m), std::vector<int>{0});
}

TEST_F(OfferPanels, ASlotWithoutPanelIsNeverChosenAndTheShownSlotIsEvenlyDrawn) {
    AllUnlocked();
    // Slot 1 has no panel and slot 3 is already bought, which leaves 0 and 2, each due about 100
    // of the 200 rounds.
    auto* m = Make({{PanelType::firstCoinPack, true}, {PanelType::thirdCoinPack, false},
                    {PanelType::secondCoinPack, true}, {PanelType::removeAds, true}});
    std::map<int, int> count;
    for (uint32_t seed = 0; seed < 200; ++seed) {
        Random::InitState(seed);
        Activate(m);
        auto shown = Shown(m);
        ASSERT_EQ(shown.size(), 1u) << seed;
        count[shown[0]]++;
    }
    // Checked before the lines below, because indexing a map adds the missing key and would change
    // its size.
    EXPECT_EQ(count.size(), 2u);
    EXPECT_GT(count[0], 70);
    EXPECT_GT(count[2], 70);
}

TEST_F(OfferPanels, GrantsAreFreeSavedAndHideThePanelsASecondLater) {
    SaveData::Instance().Coins = 500;
    auto* m = Make({{PanelType::thirdCoinPack, true}, {PanelType::removeAds, true}});
    auto* sfx = GameObject::Create("Sfx")->AddComponent<AudioSource>();
    m->purchaseSFX = sfx;
    m->disableAfterPurchase = true;
    Activate(m);
    ASSERT_EQ(Shown(m).size(), 1u);
    // Adds 6000 to the 500 set above. The total is checked both in memory and in the save, so the
    // grant must write the save itself.
    m->PurchaseThirdCoinsPack();
    EXPECT_EQ(SaveData::Instance().Coins, 6500);
    EXPECT_EQ(test::SavedCoins(), 6500);
    EXPECT_EQ(sfx->playSerial(), 1u);
    Time::SetTimeScale(0);  // real time: a paused game still hides them
    // 0.9 s is just short of the one second delay, and the next 0.2 s passes it.
    w.StepSeconds(0.9);
    EXPECT_EQ(Shown(m).size(), 1u);
    w.StepSeconds(0.2);
    EXPECT_TRUE(Shown(m).empty());
    Time::SetTimeScale(1);

    struct Grant { void (IAPPanelsManager::*op)(); int coins; };
    for (Grant g : {Grant{&IAPPanelsManager::PurchaseFirstCoinsPack, 2000},
                    Grant{&IAPPanelsManager::PurchaseSecondCoinsPack, 4000},
                    Grant{&IAPPanelsManager::PurchaseFourthCoinsPack, 10000}}) {
        // Taken anew each round because the coins add up: 6500, then 8500, 12500 and 22500.
        int before = SaveData::Instance().Coins;
        (m->*g.op)();
        EXPECT_EQ(SaveData::Instance().Coins, before + g.coins);
    }
    m->UnlockEverything();
    EXPECT_TRUE(SaveData::Instance().RemoveAds);
}

// The store finds the fields of a card by the child names Name, Price and Icon, so these must stay
// as they are. The button sits on the card itself.
Button* Card(GameObject* parent) {
    auto* card = GameObject::Create("Card", parent);
    GameObject::Create("Name", card)->AddComponent<Text>();
    GameObject::Create("Price", card)->AddComponent<Text>();
    GameObject::Create("Icon", card)->AddComponent<Image>();
    return card->AddComponent<Button>();
}

TEST_F(OfferPanels, TheStoreShowsTheBalanceAndACardPerItemAndClosesUnpaused) {
    struct Case { int coins; const char* shown; };
    // Zero and a negative balance both show as "000"; 1250 shows unchanged.
    for (Case c : {Case{0, "000"}, Case{-40, "000"}, Case{1250, "1250"}}) {
        SaveData::Instance().Coins = c.coins;
        auto* panel = GameObject::Create("Store");
        auto* store = panel->AddComponent<Vorn_StoreManager>();
        store->Coins = GameObject::Create("Coins", panel)->AddComponent<Text>();
        Button* card = Card(panel);
        // Filled in before the first frame, in which the store writes its balance and cards.
        store->VirtualItems = {{"Golden Spoon", "spoon", 300, 1, Sprite("art/pizza_slice"), card}};
        w.Step();
        EXPECT_EQ(store->Coins->text, c.shown);
        EXPECT_EQ(card->gameObject().Find("Name")->GetComponent<Text>()->text, "Golden Spoon");
        EXPECT_EQ(card->gameObject().Find("Price")->GetComponent<Text>()->text, "300");
        EXPECT_EQ(card->gameObject().Find("Icon")->GetComponent<Image>()->sprite, Sprite("art/pizza_slice"));
        card->Click();  // buying does nothing yet
        // Time and sound are stopped by hand so that the checks after CloseStore prove it starts
        // both again.
        Time::SetTimeScale(0);
        AudioListener::SetPause(true);
        store->CloseStore();
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_FALSE(AudioListener::pause());
        EXPECT_FALSE(panel->activeSelf());
        Destroy(panel);
        w.Step();
    }
}

}  // namespace
