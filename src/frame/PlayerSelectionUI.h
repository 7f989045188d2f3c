#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/scene/UI.h"

namespace pz {

// Player selection's buttons, images, texts and panels.
struct PlayerSelectionUI {
    Ref<Button> buyBtn;
    Ref<Button> nextBtn;
    Ref<Image> profileImg;
    Ref<Image> buyingCoinSlot;  // its first child is the price label
    Ref<Image> loadingFillBar;
    Ref<Text> profileName;
    Ref<Text> requiredCoins;
    Ref<Text> loadProgressText;
    Ref<Text> totalCoins;
    Ref<Text> notEnoughCoins;
    Ref<GameObject> buyingPopup;
    Ref<GameObject> rightBtn, leftBtn;
    Ref<GameObject> unlockAllPlayersBtn;
    Ref<GameObject> loadingPanel;
};

}  // namespace pz
