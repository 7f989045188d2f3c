/*
 * Runs the main menu: settings, profile and the loading bar that leads to the next scene. The
 * setting buttons change a flag in SaveData and call ApplySettings, which redraws every switch and
 * saves. PlayBtn just raises loadNow, and Update then fills the bar frame by frame and loads the
 * scene when it is full. Profile choices also live in SaveData, and ShowProfileOnMenu copies them
 * to the menu.
 */
#include "frame/Vorn_MainMenu.h"

#include <cctype>

#include "frame/FrameMusic.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/scene/UnsetSafe.h"
#include "platform/services/System.h"
#include "state/CoinText.h"
#include "state/GameManager.h"
#include "state/Helper.h"
#include "state/LogEvents.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"

namespace pz {

void Vorn_MainMenu::Start() {
    bgMusic = EnterFrameScene(bgMusic);
    loadScene = SceneName(NextScene);
    HideStoreBeforeFirstSelection();
    Show(menu_UI.HelpScreen, false);
    Show(menu_UI.ExitDialogue, false);
    ShowCoins();
    // A returning player sees the name and avatar they chose.
    ShowProfileOnMenu();
    // Besides matching the switches to the save, this writes the save file, so opening the menu
    // already stores progress.
    ApplySettings();
    LogEvents::Instance().EventStarted("Main Menu", "main_menu_started", "");
}

void Vorn_MainMenu::Update() {
    if (!loadNow) return;
    Image* bar = menu_UI.fillBar.get();
    if (!bar) return;
    // Each frame adds its share of loadTime: with 2 seconds, a frame of 0.02 seconds adds 0.01. A
    // loadTime of 0 or less fills the bar in one frame and avoids dividing by zero.
    float step = loadTime > 0 ? Time::deltaTime() / loadTime : 1.0f;
    bar->SetFillAmount(bar->fillAmount() + step);
    if (bar->fillAmount() >= 1) {
        // Lowered before the load, so a further Update cannot request the scene again.
        loadNow = false;
        SceneManager::LoadScene(loadScene);
    }
}

void Vorn_MainMenu::PlayBtn() {
    // Emptied before loadNow is raised, because Update adds to whatever fill the bar has and a
    // full one would load at once.
    if (Image* bar = menu_UI.fillBar.get()) bar->SetFillAmount(0);
    Show(menu_UI.loadingPanel, true);
    loadScene = SceneName(NextScene);
    loadNow = true;
    LogEvents::Instance().EventCompleted("Main Menu", "main_menu_completed", "");
}

void Vorn_MainMenu::AdjustSound() {
    SaveData::Instance().isSound = !SaveData::Instance().isSound;
    ApplySettings();
}

void Vorn_MainMenu::AdjustMusic() {
    SaveData::Instance().isMusic = !SaveData::Instance().isMusic;
    ApplySettings();
}

void Vorn_MainMenu::AdjustVibration() {
    SaveData::Instance().isVibration = !SaveData::Instance().isVibration;
    ApplySettings();
}

void Vorn_MainMenu::RightControls() {
    SaveData::Instance().isRightControls = true;
    ApplySettings();
}

void Vorn_MainMenu::LeftControls() {
    SaveData::Instance().isRightControls = false;
    ApplySettings();
}

// Sets every switch from SaveData instead of flipping it, so calling it again with the same
// settings gives the same picture. Callers change the flag first, and the save at the end keeps
// it.
void Vorn_MainMenu::ApplySettings() {
    const SaveData& save = SaveData::Instance();
    const Settings_Props& s = settingsProps;
    bool right = save.isRightControls;
    // The four control images work in pairs: the chosen side shows its on image while the other
    // side shows its off image.
    Show(s.rightControlOn, right);
    Show(s.leftControlOff, right);
    Show(s.rightControlOff, !right);
    Show(s.leftControlOn, !right);

    Switch(playBtn_SFX, save.isSound);
    Switch(defaultBtn_SFX, save.isSound);
    Show(s.soundOn, save.isSound);
    Show(s.soundOff, !save.isSound);

    if (save.isMusic) {
        // A source already on keeps playing where it is.
        if (AudioSource* music = bgMusic.get(); music && !music->enabled()) {
            music->SetEnabled(true);
            music->Play();
        }
    } else {
        Switch(bgMusic, false);
    }
    Show(s.musicOn, save.isMusic);
    Show(s.musicOff, !save.isMusic);

    Show(s.vibrationOn, save.isVibration);
    Show(s.vibrationOff, !save.isVibration);
    Vorn_SaveLoad::SaveProgress();
}

void Vorn_MainMenu::HideStoreBeforeFirstSelection() {
    // With no player records yet, player selection has never run: no store.
    if (!SaveData::Instance().Players.empty()) return;
    if (GameObject* store = menu_UI.storeBtn.get()) {
        // The button is disabled and its image hidden while the object stays active. Nothing in
        // this class turns them back on, so the store returns with a fresh load of the menu once
        // player records exist.
        if (auto* b = store->GetComponent<Button>()) b->interactable = false;
        if (auto* img = store->GetComponent<Image>()) img->SetEnabled(false);
    }
}

void Vorn_MainMenu::ShowCoins() {
    if (Text* t = menu_UI.totalCoins.get()) t->text = CoinText(SaveData::Instance().Coins);
}

// Gives an empty sprite when the helper returns a negative index, so callers test the sprite
// before using it. A stored index that had to be replaced is logged, but the save is left as it
// is.
Sprite Vorn_MainMenu::StoredAvatar() const {
    const SaveData& save = SaveData::Instance();
    int index = save.SelectedAvatarIndex(int(playerAvatars.size()));
    if (index < 0) return {};
    if (index != save.SelectedAvatar)
        Debug::LogWarning("Vorn_MainMenu: stored avatar " + std::to_string(save.SelectedAvatar) +
                          " is not one of the " + std::to_string(playerAvatars.size()) +
                          " avatars; showing the first");
    return playerAvatars[size_t(index)];
}

void Vorn_MainMenu::ShowProfileOnMenu() {
    const SaveData& save = SaveData::Instance();
    // Until a profile exists, the name label keeps the text set in the scene.
    if (Text* name = menu_UI.profileName.get(); name && save.ProfileCreated) name->text = save.ProfileName;
    Sprite avatar = StoredAvatar();
    if (Image* img = menu_UI.profileImg.get(); img && avatar) img->sprite = avatar;
    if (Image* img = menu_UI.ReplaceableAvatar.get(); img && avatar) img->sprite = avatar;
}

void Vorn_MainMenu::ShowProfile() {
    Play(defaultBtn_SFX);
    Show(menu_UI.menuPanel, false);
    Show(menu_UI.profilePanel, true);
}

void Vorn_MainMenu::SelectAvatar(int avatarIndex) {
    Play(defaultBtn_SFX);
    if (avatarIndex < 0 || size_t(avatarIndex) >= playerAvatars.size()) {
        Debug::LogWarning("Vorn_MainMenu: avatar " + std::to_string(avatarIndex) + " is not one of the " +
                          std::to_string(playerAvatars.size()) + " avatars; the choice stays");
        return;
    }
    // Held in memory here and written to file by the next save, such as the one in CreateProfile.
    SaveData::Instance().SelectedAvatar = avatarIndex;
    if (Image* img = menu_UI.profileImg.get()) img->sprite = playerAvatars[size_t(avatarIndex)];
    if (Image* img = menu_UI.ReplaceableAvatar.get()) img->sprite = playerAvatars[size_t(avatarIndex)];
}

void Vorn_MainMenu::CreateProfile() {
    Play(defaultBtn_SFX);
    SaveData& save = SaveData::Instance();
    std::string typed = menu_UI.inputName ? menu_UI.inputName->text : std::string();
    // The placeholder name is for a first profile with nothing typed. Typing Ana7 stores ANA7.
    if (!typed.empty() || save.ProfileCreated) {
        // Upper case for the ASCII letters; other characters stay as typed.
        for (char& c : typed) c = char(std::toupper(static_cast<unsigned char>(c)));
        save.ProfileName = typed;
    } else {
        save.ProfileName = "Player Name";
    }
    save.ProfileCreated = true;
    if (Text* name = menu_UI.profileName.get()) name->text = save.ProfileName;
    Show(menu_UI.menuPanel, true);
    Show(menu_UI.profilePanel, false);
    Vorn_SaveLoad::SaveProgress();
}

void Vorn_MainMenu::RemoveAds() {
    Helper::RemoveAds();
    Vorn_SaveLoad::SaveProgress();
}

void Vorn_MainMenu::ResetSaveData() {
    // Back to a first run: the record to its defaults before the new file is
    // written; player selection rebuilds its records as on a first visit.
    SaveData::Instance() = SaveData();
    Vorn_SaveLoad::DeleteProgress();
    Vorn_SaveLoad::LoadProgress();
    // Cleared by hand because ShowProfileOnMenu leaves the label alone when no profile exists, and
    // the old name would stay on screen.
    if (Text* name = menu_UI.profileName.get()) name->text = "";
    if (menu_UI.inputName) menu_UI.inputName->text.clear();
    HideStoreBeforeFirstSelection();
    ShowCoins();
    ShowProfileOnMenu();
    ApplySettings();
}

void Vorn_MainMenu::Exit() { Application::Quit(); }

}  // namespace pz
