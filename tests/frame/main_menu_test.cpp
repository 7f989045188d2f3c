/*
 * Tests the main menu of Vorn_MainMenu: settings, profile, avatar, reset, play and exit. OpenMenu
 * builds the scene with an on and an off indicator for every setting, and the controller sets them
 * from SaveData when the scene opens. Tests then call the methods behind the buttons and check
 * that the screen, the record in memory and often the saved file agree. A test that needs a
 * particular record fills in SaveData before calling OpenMenu.
 */
#include <gtest/gtest.h>

#include <string>

#include "FrameFixture.h"
#include "frame/Vorn_MainMenu.h"
#include "platform/core/Engine.h"
#include "platform/scene/Audio.h"
#include "platform/scene/UI.h"
#include "state/SaveData.h"

using namespace pz;
using pz::test::SavedGame;

namespace {

struct MainMenuTest : test::FrameTest {
    Ref<Vorn_MainMenu> menu;
    Ref<GameObject> store;

    // Indicators are not hidden here, unlike the loading panel, so an indicator found hidden was
    // switched off by the menu.
    GameObject* Indicator(const char* name) { return GameObject::Create(name); }

    void OpenMenu() {
        Target("MyPlayerSelection");
        Open("MyMainMenu", [this] {
            auto* m = GameObject::Create("Menu")->AddComponent<Vorn_MainMenu>();
            menu = m;
            m->NextScene = Scenes::MyPlayerSelection;
            m->playerAvatars = {Sprite("a0"), Sprite("a1"), Sprite("a2")};
            Settings_Props& s = m->settingsProps;
            s.soundOn = Indicator("soundOn"); s.soundOff = Indicator("soundOff");
            s.musicOn = Indicator("musicOn"); s.musicOff = Indicator("musicOff");
            s.vibrationOn = Indicator("vibrationOn"); s.vibrationOff = Indicator("vibrationOff");
            s.leftControlOn = Indicator("leftOn"); s.leftControlOff = Indicator("leftOff");
            s.rightControlOn = Indicator("rightOn"); s.rightControlOff = Indicator("rightOff");
            m->bgMusic = GameObject::Create("Music")->AddComponent<AudioSource>();
            m->bgMusic->clip = AudioClip{"music", 100};
            m->bgMusic->loop = true;
            // The source starts disabled, so music heard after opening must have been switched on
            // by the menu from the stored setting.
            m->bgMusic->SetEnabled(false);
            m->defaultBtn_SFX = GameObject::Create("Click")->AddComponent<AudioSource>();
            m->playBtn_SFX = GameObject::Create("PlaySfx")->AddComponent<AudioSource>();
            MainMenu_UI& ui = m->menu_UI;
            ui.profileImg = GameObject::Create("ProfileImg")->AddComponent<Image>();
            ui.ReplaceableAvatar = GameObject::Create("Avatar")->AddComponent<Image>();
            ui.fillBar = GameObject::Create("Bar")->AddComponent<Image>();
            ui.profileName = GameObject::Create("Name")->AddComponent<Text>();
            ui.inputName = GameObject::Create("Field")->AddComponent<InputField>();
            ui.totalCoins = GameObject::Create("Coins")->AddComponent<Text>();
            GameObject* st = GameObject::Create("Store");
            // The store button needs both parts: on a fresh install the menu disables the image
            // and the tapping separately and does not rely on hiding the object.
            st->AddComponent<Image>();
            st->AddComponent<Button>();
            store = st;
            ui.storeBtn = st;
            ui.HelpScreen = GameObject::Create("Help");
            ui.ExitDialogue = GameObject::Create("Exit");
            ui.profilePanel = GameObject::Create("Profile");
            ui.menuPanel = GameObject::Create("MenuPanel");
            ui.loadingPanel = GameObject::Create("Loading");
            ui.loadingPanel->SetActive(false);
        });
    }
    bool On(const char* path) { return w.Find(path)->activeSelf(); }
};

TEST_F(MainMenuTest, FirstStartOfAFreshInstall) {
    OpenMenu();
    EXPECT_FALSE(store->GetComponent<Button>()->interactable);
    EXPECT_FALSE(store->GetComponent<Image>()->enabled());
    EXPECT_EQ(menu->menu_UI.totalCoins->text, "000");
    // The defaults are sound, music and vibration on, with the controls on the right. For the
    // control sides this means that rightOn and leftOff show together.
    for (const char* shown : {"soundOn", "musicOn", "vibrationOn", "rightOn", "leftOff"}) EXPECT_TRUE(On(shown)) << shown;
    for (const char* hidden : {"soundOff", "musicOff", "vibrationOff", "rightOff", "leftOn"})
        EXPECT_FALSE(On(hidden)) << hidden;
    EXPECT_FALSE(On("Help"));
    EXPECT_FALSE(On("Exit"));
    // The first start already writes the record, before the player has changed anything.
    EXPECT_GE(saves, 1);
    EXPECT_TRUE(menu->bgMusic->isPlaying());
}

TEST_F(MainMenuTest, SoundToggleSwitchesBothSourcesAndIndicators) {
    OpenMenu();
    // One call flips the stored setting, both click sources and the indicators, and saves. A
    // second call brings all of them back.
    menu->AdjustSound();
    EXPECT_FALSE(SaveData::Instance().isSound);
    EXPECT_FALSE(menu->playBtn_SFX->enabled());
    EXPECT_FALSE(menu->defaultBtn_SFX->enabled());
    EXPECT_FALSE(On("soundOn"));
    EXPECT_TRUE(On("soundOff"));
    EXPECT_FALSE(SavedGame()["isSound"].get<bool>());
    menu->AdjustSound();
    EXPECT_TRUE(menu->playBtn_SFX->enabled());
    EXPECT_TRUE(menu->defaultBtn_SFX->enabled());
    EXPECT_TRUE(On("soundOn"));
}

TEST_F(MainMenuTest, MusicAlreadyOnIsNotRestarted) {
    OpenMenu();
    // The serial goes up with each start of playback, so an equal value proves that the music was
    // not restarted, which isPlaying alone could not show.
    unsigned serial = menu->bgMusic->playSerial();
    menu->AdjustVibration();  // applies the settings again with music still on
    EXPECT_EQ(menu->bgMusic->playSerial(), serial);
    menu->AdjustMusic();
    EXPECT_FALSE(menu->bgMusic->enabled());
    EXPECT_TRUE(On("musicOff"));
    menu->AdjustMusic();
    EXPECT_TRUE(menu->bgMusic->isPlaying());
    // Switching off and on again starts the music exactly once.
    EXPECT_EQ(menu->bgMusic->playSerial(), serial + 1);
}

TEST_F(MainMenuTest, ControlSideShowsOneChoice) {
    OpenMenu();
    menu->LeftControls();
    // One stored flag drives all four indicators, so choosing a side always turns the other one
    // off.
    EXPECT_FALSE(SaveData::Instance().isRightControls);
    EXPECT_TRUE(On("leftOn"));
    EXPECT_TRUE(On("rightOff"));
    EXPECT_FALSE(On("leftOff"));
    EXPECT_FALSE(On("rightOn"));
    menu->RightControls();
    EXPECT_TRUE(On("rightOn"));
    EXPECT_TRUE(On("leftOff"));
}

TEST_F(MainMenuTest, CreateProfileNames) {
    // The default name is used only when the field is empty and no profile exists yet. Typed names
    // are stored in capitals, with digits and spaces kept: "Leo 2" becomes "LEO 2".
    struct Case { const char* typed; bool before; const char* stored; };
    const Case cases[] = {
        {"", false, "Player Name"},  // fresh profile, nothing typed
        {"mia", false, "MIA"},
        {"Leo 2", true, "LEO 2"},
        {"", true, ""},  // a later empty entry empties the name
    };
    OpenMenu();
    for (const Case& c : cases) {
        // All cases share one open menu, and each creation sets ProfileCreated to true, so the
        // flag has to be put back to the case's own value every time.
        SaveData::Instance().ProfileCreated = c.before;
        menu->menu_UI.inputName->text = c.typed;
        menu->ShowProfile();
        EXPECT_TRUE(On("Profile"));
        menu->CreateProfile();
        EXPECT_EQ(SaveData::Instance().ProfileName, c.stored) << c.typed;
        EXPECT_EQ(menu->menu_UI.profileName->text, c.stored);
        EXPECT_TRUE(SaveData::Instance().ProfileCreated);
        EXPECT_TRUE(On("MenuPanel"));
        EXPECT_FALSE(On("Profile"));
        EXPECT_EQ(SavedGame()["ProfileName"].get<std::string>(), c.stored);
    }
}

TEST_F(MainMenuTest, AvatarChoiceAndStoredIndexOutOfRange) {
    // With three avatars the valid indices are 0 to 2. A stored 7 is logged and the first picture
    // is shown in its place.
    SaveData::Instance().SelectedAvatar = 7;  // from a file written by a build with more avatars
    GameManager::Instance().Initialized = true;
    OpenMenu();
    EXPECT_TRUE(w.log.Contains("stored avatar 7 is not one of the 3 avatars"));
    EXPECT_EQ(menu->menu_UI.profileImg->sprite, Sprite("a0"));
    menu->SelectAvatar(2);
    EXPECT_EQ(SaveData::Instance().SelectedAvatar, 2);
    EXPECT_EQ(menu->menu_UI.profileImg->sprite, Sprite("a2"));
    EXPECT_EQ(menu->menu_UI.ReplaceableAvatar->sprite, Sprite("a2"));
    // One past the last index is refused, so both the stored choice and the picture stay on avatar
    // 2.
    menu->SelectAvatar(3);
    EXPECT_EQ(SaveData::Instance().SelectedAvatar, 2);
    EXPECT_TRUE(w.log.Contains("avatar 3 is not one of the 3 avatars; the choice stays"));
}

TEST_F(MainMenuTest, ResetReturnsTheRecordToItsDefaults) {
    // These fields are moved away from their defaults, so each one checked after the reset shows a
    // real change.
    SaveData& d = SaveData::Instance();
    d.Coins = 900;
    d.LevelsUnlocked = 6;
    d.isSound = false;
    d.ProfileName = "MIA";
    d.ProfileCreated = true;
    d.Players = {{"Tom", 50, 50, 50, false}};
    GameManager::Instance().Initialized = true;
    OpenMenu();
    EXPECT_EQ(menu->menu_UI.profileName->text, "MIA");
    menu->ResetSaveData();
    EXPECT_TRUE(w.log.Contains("New Game Creation Successful --> "));
    EXPECT_EQ(SaveData::Instance().Coins, 0);
    EXPECT_EQ(SaveData::Instance().LevelsUnlocked, 1);
    EXPECT_TRUE(SaveData::Instance().Players.empty());
    // The file is checked as well as the record in memory, since a reset that was not saved would
    // come undone at the next start.
    Json file = SavedGame();
    EXPECT_EQ(file["Coins"], 0);
    EXPECT_EQ(file["LevelsUnlocked"], 1);
    EXPECT_EQ(file["isSound"], true);
    EXPECT_EQ(file["ProfileName"], "");
    EXPECT_EQ(menu->menu_UI.totalCoins->text, "000");
    EXPECT_EQ(menu->menu_UI.profileName->text, "");
    EXPECT_TRUE(On("soundOn"));
    EXPECT_FALSE(store->GetComponent<Button>()->interactable);
}

TEST_F(MainMenuTest, PlayFillsTheBarOverLoadTimeThenLoads) {
    OpenMenu();
    menu->PlayBtn();
    EXPECT_TRUE(w.Find("Loading")->activeSelf());
    EXPECT_EQ(menu->menu_UI.fillBar->fillAmount(), 0.0f);
    w.StepSeconds(3.9);
    EXPECT_EQ(scene(), "MyMainMenu");
    // The fill is elapsed time over a load time of 4 seconds, so 3.9 seconds gives 0.975. The
    // tolerance of 0.02 covers a few frames of about 0.004 each.
    EXPECT_NEAR(menu->menu_UI.fillBar->fillAmount(), 3.9f / 4, 0.02f);
    // Pressing again during loading starts the bar over.
    menu->PlayBtn();
    EXPECT_EQ(menu->menu_UI.fillBar->fillAmount(), 0.0f);
    w.StepSeconds(4.1);
    EXPECT_EQ(scene(), "MyPlayerSelection");
}

TEST_F(MainMenuTest, ExitQuits) {
    OpenMenu();
    menu->Exit();
    // The test system counts quit requests and does not end the process, so the test can go on to
    // check that there was exactly one.
    EXPECT_EQ(w.engine.recordingSystem().quitCalls, 1);
}

}  // namespace
