#pragma once
#include <string>
#include <vector>

#include "frame/MainMenu_UI.h"
#include "frame/Settings_Props.h"
#include "platform/core/Component.h"
#include "platform/scene/Audio.h"
#include "platform/scene/Rendering.h"
#include "state/Scenes.h"

namespace pz {

// The game frame's main menu: four settings toggles, the player profile
// (name and avatar), the coin balance, remove-ads, reset, exit, and play,
// which fills a bar over loadTime and then opens NextScene.
class Vorn_MainMenu : public Component {
public:
    std::vector<Sprite> playerAvatars;  // index = SaveData.SelectedAvatar
    Settings_Props settingsProps;
    MainMenu_UI menu_UI;
    Ref<AudioSource> bgMusic;
    Ref<AudioSource> defaultBtn_SFX;
    Ref<AudioSource> playBtn_SFX;
    Scenes NextScene = Scenes::MySplashScreen;
    float loadTime = 4;

    void Start() override;
    void Update() override;

    void PlayBtn();
    void AdjustSound();
    void AdjustMusic();
    void AdjustVibration();
    void RightControls();
    void LeftControls();
    void ShowProfile();
    void SelectAvatar(int avatarIndex);
    void CreateProfile();
    void RemoveAds();
    void ResetSaveData();
    void Exit();

    bool loading() const { return loadNow; }

private:
    void ApplySettings();
    void ShowCoins();
    void HideStoreBeforeFirstSelection();
    void ShowProfileOnMenu();
    // The stored avatar; an index outside the avatars logs and gives the first.
    Sprite StoredAvatar() const;

    bool loadNow = false;
    std::string loadScene;
};

}  // namespace pz
