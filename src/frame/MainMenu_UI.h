#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/scene/UI.h"

namespace pz {

// The frame menu's panels, images and texts.
struct MainMenu_UI {
    Ref<Image> profileImg;
    Ref<Image> ReplaceableAvatar;
    Ref<Image> fillBar;
    Ref<Text> profileName;
    Ref<InputField> inputName;  // the profile panel's name field
    Ref<Text> totalCoins;
    Ref<Text> loadProgressText;  // part of the loading screen; the menu writes nothing to it
    Ref<GameObject> storeBtn;    // carries a Button and an Image
    Ref<GameObject> HelpScreen;
    Ref<GameObject> profilePanel;
    Ref<GameObject> menuPanel;
    Ref<GameObject> ExitDialogue;
    Ref<GameObject> loadingPanel;
};

}  // namespace pz
