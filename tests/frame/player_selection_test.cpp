/*
 * Drives the character selection screen against stored player records, from merging the two lists
 * on opening to browsing, buying and starting a level. OpenSelection builds the whole screen from
 * a short table of characters, and the tests then call the button handlers directly. What they
 * compare is the shared SaveData and GameManager state, the saved file, and which named objects
 * are active. Because the screen reads the stored records as it opens, a test that needs a certain
 * save fills it in before calling OpenSelection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameFixture.h"
#include "frame/Vorn_PlayerSelection.h"
#include "platform/scene/UI.h"
#include "state/GameManager.h"
#include "state/SaveData.h"

using namespace pz;
using pz::test::SavedGame;

namespace {

// One row of the build's own configuration. The lock here is only the starting value: once a
// record is stored for the same index, the stored lock wins.
struct Character {
    std::string name;
    int health, damage, range;
    bool locked;
    int price;
    bool update = false;
};

// Tom is the only one open from the start, so a fresh save shows him with the next button and the
// other three with a price.
const std::vector<Character> kFour = {
    {"Tom", 70, 50, 40, false, 0}, {"Bea", 55, 75, 50, true, 300},
    {"Sam", 45, 55, 90, true, 600}, {"Chloe", 90, 85, 70, true, 1000}};

struct PlayerSelectionTest : test::FrameTest {
    // Set by the scene builder, so it refers to nothing until OpenSelection has run.
    Ref<Vorn_PlayerSelection> sel;

    void OpenSelection(const std::vector<Character>& chars = kFour) {
        Target("MyLevelSelection");
        Target("MyMainMenu");
        // The capture by value copies the character list, so the builder does not depend on the
        // caller's list staying alive.
        Open("MyPlayerSelection", [=, this] {
            auto* s = GameObject::Create("Selection")->AddComponent<Vorn_PlayerSelection>();
            sel = s;
            s->PreviousScene = Scenes::MyMainMenu;
            s->NextScene = Scenes::MyLevelSelection;
            s->playerAvatars = {Sprite("a0"), Sprite("a1")};
            PlayerSelectionUI& ui = s->uIElements;
            ui.buyBtn = GameObject::Create("Buy")->AddComponent<Button>();
            ui.nextBtn = GameObject::Create("Next")->AddComponent<Button>();
            ui.profileImg = GameObject::Create("Avatar")->AddComponent<Image>();
            ui.buyingCoinSlot = GameObject::Create("Slot")->AddComponent<Image>();
            // The price text is handed to no field of the screen; it is reachable only as a child
            // of the coin slot, and the tests read it by the path Slot/Price.
            GameObject::Create("Price", &ui.buyingCoinSlot->gameObject())->AddComponent<Text>();
            ui.loadingFillBar = GameObject::Create("Bar")->AddComponent<Image>();
            ui.profileName = GameObject::Create("Name")->AddComponent<Text>();
            ui.requiredCoins = GameObject::Create("Required")->AddComponent<Text>();
            ui.loadProgressText = GameObject::Create("Percent")->AddComponent<Text>();
            ui.totalCoins = GameObject::Create("Coins")->AddComponent<Text>();
            ui.notEnoughCoins = GameObject::Create("NotEnough")->AddComponent<Text>();
            ui.buyingPopup = GameObject::Create("Popup");
            // The popup starts hidden, as does the loading panel below, so finding either active
            // later proves that a handler opened it.
            ui.buyingPopup->SetActive(false);
            ui.rightBtn = GameObject::Create("Right");
            ui.leftBtn = GameObject::Create("Left");
            ui.unlockAllPlayersBtn = GameObject::Create("UnlockAll");
            ui.loadingPanel = GameObject::Create("Loading");
            ui.loadingPanel->SetActive(false);
            s->playerStats.healthFill = GameObject::Create("Health")->AddComponent<Image>();
            s->playerStats.damageFill = GameObject::Create("Damage")->AddComponent<Image>();
            s->playerStats.rangeFill = GameObject::Create("Range")->AddComponent<Image>();
            for (const Character& c : chars) {
                PlayerProperties p;
                p.playerName = c.name;
                p.playerHealth = c.health;
                p.playerDamage = c.damage;
                p.playerRange = c.range;
                p.isLocked = c.locked;
                p.unlockType = PlayerProperties::UnlockType::withCoins;
                p.unlockCoins = c.price;
                p.updateNow = c.update;
                // The object's name is built from the character's name, which is how a test finds
                // it, for example ModelBea. Names within a list therefore have to differ.
                p.playerObject = GameObject::Create("Model" + c.name);
                s->playerProps.push_back(p);
            }
        });
    }
    // The path must name an existing object, because the result of the search is used without a
    // check.
    bool On(const std::string& path) { return w.Find(path)->activeSelf(); }
    const std::vector<PlayerProps>& stored() { return SaveData::Instance().Players; }
};

TEST_F(PlayerSelectionTest, FirstVisitCreatesFourRecordsAndShowsTheFirst) {
    OpenSelection();
    ASSERT_EQ(stored().size(), 4u);
    EXPECT_EQ(stored()[1], (PlayerProps{"Bea", 55, 75, 50, true}));
    // Reads the saved file rather than memory, so the new records must have been written out
    // during the opening.
    EXPECT_EQ(SavedGame()["Players"].size(), 4u);
    EXPECT_TRUE(On("Next"));
    EXPECT_FALSE(On("Buy"));
    EXPECT_FALSE(On("Slot"));
    EXPECT_FALSE(On("Left"));
    EXPECT_TRUE(On("ModelTom"));
    EXPECT_FALSE(On("ModelBea"));
    // The bars show each stat as a share of 100, so Tom's 70, 50 and 40 become 0.7, 0.5 and 0.4.
    EXPECT_FLOAT_EQ(sel->playerStats.healthFill->fillAmount(), 0.7f);
    EXPECT_FLOAT_EQ(sel->playerStats.damageFill->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(sel->playerStats.rangeFill->fillAmount(), 0.4f);
    sel->RightSeletionBtn();
    EXPECT_TRUE(On("Buy"));
    EXPECT_FALSE(On("Next"));
    EXPECT_TRUE(On("Slot"));
    EXPECT_EQ(w.Find("Slot/Price")->GetComponent<Text>()->text, "300");
    EXPECT_TRUE(On("ModelBea"));
    EXPECT_FALSE(On("ModelTom"));
}

TEST_F(PlayerSelectionTest, NewCharactersAppendedStoredLocksKept) {
    SaveData::Instance().Players = {{"Tom", 70, 50, 40, false}, {"Bea", 55, 75, 50, false},
                                    {"Sam", 45, 55, 90, true}, {"Chloe", 90, 85, 70, true}};
    // Marks the save as already loaded, so the records set just above are the ones the screen
    // merges with.
    GameManager::Instance().Initialized = true;
    std::vector<Character> six = kFour;
    six[0].locked = true;  // the build's flag differs from the stored one
    six[1].locked = true;
    // Indexes 4 and 5 have no stored record, so these two are appended with their own locks, one
    // open and one closed.
    six.push_back({"Ola", 10, 20, 30, false, 0});
    six.push_back({"Pip", 40, 50, 60, true, 50});
    OpenSelection(six);
    ASSERT_EQ(stored().size(), 6u);
    EXPECT_FALSE(stored()[0].isLocked);
    EXPECT_FALSE(stored()[1].isLocked);
    EXPECT_EQ(stored()[4], (PlayerProps{"Ola", 10, 20, 30, false}));
    EXPECT_EQ(stored()[5], (PlayerProps{"Pip", 40, 50, 60, true}));
    EXPECT_FALSE(sel->playerProps[0].isLocked);  // taken back from the file
    EXPECT_FALSE(sel->playerProps[1].isLocked);
}

TEST_F(PlayerSelectionTest, UpdatedCharacterGetsNewStatsNotANewLock) {
    SaveData::Instance().Players = {{"Tom", 70, 50, 40, false}, {"Bea", 55, 75, 50, true},
                                    {"Sam", 45, 55, 90, true}, {"Chloe", 90, 85, 70, true},
                                    {"Extra", 1, 2, 3, true}};
    GameManager::Instance().Initialized = true;
    std::vector<Character> chars = kFour;
    // The last value asks for an update. Name and stats must come from this row, while its open
    // lock must lose to the stored closed one.
    chars[2] = {"Sammy", 99, 98, 97, false, 600, true};
    OpenSelection(chars);
    ASSERT_EQ(stored().size(), 5u);  // records beyond the configured ones stay
    EXPECT_EQ(stored()[2], (PlayerProps{"Sammy", 99, 98, 97, true}));
    EXPECT_EQ(stored()[4], (PlayerProps{"Extra", 1, 2, 3, true}));
    EXPECT_TRUE(sel->playerProps[2].isLocked);
}

TEST_F(PlayerSelectionTest, ArrowsHideAtTheEnds) {
    OpenSelection();
    for (int i = 0; i < 3; ++i) sel->RightSeletionBtn();
    EXPECT_EQ(sel->shown(), 3);
    EXPECT_FALSE(On("Right"));
    EXPECT_TRUE(On("Left"));
    // The chosen player follows the arrows at once, without the play button being pressed.
    EXPECT_EQ(GameManager::Instance().selectedPlayer, 3);
    sel->RightSeletionBtn();  // already at the last
    EXPECT_EQ(sel->shown(), 3);
    for (int i = 0; i < 3; ++i) sel->LeftSelectionBtn();
    EXPECT_EQ(sel->shown(), 0);
    EXPECT_FALSE(On("Left"));
    EXPECT_TRUE(On("Right"));
    sel->ScrollSelect(2);
    EXPECT_EQ(sel->shown(), 2);
    // Valid indexes run from 0 to 3, so 9 is refused with a log message and the shown character
    // stays at 2.
    sel->ScrollSelect(9);
    EXPECT_EQ(sel->shown(), 2);
    EXPECT_TRUE(w.log.Contains("character 9 is not one of the 4"));
}

TEST_F(PlayerSelectionTest, BuyingWithExactlyEnoughCoins) {
    // Chloe costs exactly 1000, so this fails if the price check demands more coins than the
    // price. The other three are already open, which makes this purchase the one that leaves
    // nobody locked.
    SaveData::Instance().Coins = 1000;
    SaveData::Instance().Players = {{"Tom", 70, 50, 40, false}, {"Bea", 55, 75, 50, false},
                                    {"Sam", 45, 55, 90, false}, {"Chloe", 90, 85, 70, true}};
    GameManager::Instance().Initialized = true;
    OpenSelection();
    sel->ScrollSelect(3);
    sel->BuyBtn();
    EXPECT_TRUE(On("Popup"));
    EXPECT_EQ(sel->uIElements.requiredCoins->text, "1000");
    sel->BuyWithCoins();
    EXPECT_FALSE(On("Popup"));
    EXPECT_EQ(SaveData::Instance().Coins, 0);
    // A balance of zero is displayed with three digits.
    EXPECT_EQ(sel->uIElements.totalCoins->text, "000");
    EXPECT_FALSE(stored()[3].isLocked);
    EXPECT_EQ(SavedGame()["Players"][3]["isLocked"], false);
    EXPECT_TRUE(On("Next"));
    // The unlock-all button goes away about one second after the last lock opens; 0.9 and then 1.1
    // seconds bracket that moment.
    w.StepSeconds(0.9);
    EXPECT_TRUE(On("UnlockAll"));
    w.StepSeconds(0.2);
    EXPECT_FALSE(On("UnlockAll"));
}

TEST_F(PlayerSelectionTest, TooFewCoinsKeepsThePopupWithTheWarning) {
    // One coin short of Bea's price of 300, the closest case that must still be refused.
    SaveData::Instance().Coins = 299;
    OpenSelection();
    sel->RightSeletionBtn();
    sel->BuyBtn();
    sel->BuyWithCoins();
    EXPECT_TRUE(On("Popup"));
    // The warning is switched through the text component, not its object, so the enabled flag is
    // checked here and again after the popup is cancelled.
    EXPECT_TRUE(sel->uIElements.notEnoughCoins->enabled());
    EXPECT_EQ(SaveData::Instance().Coins, 299);
    EXPECT_TRUE(stored()[1].isLocked);
    sel->CancelPopup();
    EXPECT_FALSE(On("Popup"));
    EXPECT_FALSE(sel->uIElements.notEnoughCoins->enabled());
}

TEST_F(PlayerSelectionTest, PlayPassesTheIndexAsPlayerAndTexture) {
    // Only two records are stored, with Bea open so that she can be played; the opening appends
    // the remaining two characters.
    SaveData::Instance().Players = {{"Tom", 70, 50, 40, false}, {"Bea", 55, 75, 50, false}};
    GameManager::Instance().Initialized = true;
    OpenSelection();
    sel->RightSeletionBtn();
    sel->PlayLevel();
    EXPECT_EQ(GameManager::Instance().selectedPlayer, 1);
    // Player and texture both receive the index of the shown character, here 1 for Bea.
    EXPECT_EQ(GameManager::Instance().selectedTexture, 1);
    EXPECT_TRUE(On("Loading"));
    w.StepUntil([&] { return scene() == "MyLevelSelection"; }, 2);
    EXPECT_EQ(scene(), "MyLevelSelection");
}

TEST_F(PlayerSelectionTest, StoredAvatarOutOfRangeShowsTheFirst) {
    // Two avatars are configured, so only 0 and 1 are valid; a negative stored index must fall
    // back to the first sprite instead of being used.
    SaveData::Instance().SelectedAvatar = -3;
    SaveData::Instance().ProfileName = "MIA";
    GameManager::Instance().Initialized = true;
    OpenSelection();
    EXPECT_EQ(sel->uIElements.profileImg->sprite, Sprite("a0"));
    EXPECT_EQ(sel->uIElements.profileName->text, "MIA");
    EXPECT_TRUE(w.log.Contains("stored avatar -3 is not one of the 2 avatars"));
}

TEST_F(PlayerSelectionTest, UnlockAllUnlocksEveryone) {
    OpenSelection();
    sel->RightSeletionBtn();
    sel->UnlockAllPlayers();
    for (const PlayerProps& p : stored()) EXPECT_FALSE(p.isLocked) << p.playerName;
    // The screen still shows Bea, whose buy button has to give way to the next button without
    // another selection.
    EXPECT_TRUE(On("Next"));
    w.StepSeconds(1.1);
    EXPECT_FALSE(On("UnlockAll"));
}

}  // namespace
