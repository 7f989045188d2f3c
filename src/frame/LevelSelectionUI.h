#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"

namespace pz {

// Level selection's panels, buttons, sprites and texts.
struct LevelSelectionUI {
    Ref<GameObject> loadingPanel;
    Ref<GameObject> normalLevelPanel;
    Ref<GameObject> specialLevelPanel;
    // Its first child is the content box, whose second child is the coin
    // option, whose first child is the price label.
    Ref<GameObject> unlockPanel;
    Ref<GameObject> eventsBtn;
    Ref<GameObject> levelsBtn;
    Ref<GameObject> unlockAllLevelsBtn;
    Sprite defaultImage;
    Sprite lockedImage;
    Ref<Text> loadProgressText;
    Ref<Text> totalCoins;  // its parent is the coin counter
    Ref<Text> notEnoughCoins;
    Ref<Image> barFill;
};

}  // namespace pz
