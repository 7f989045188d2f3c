/*
 * Bundles the scene handles that level play shows, hides or writes to; it holds no logic, and a
 * handle may be empty, so test before use.
 */
#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/scene/UI.h"

namespace pz {

// Level play's panels, texts and bar.
struct Gameplay_UI {
    Ref<GameObject> pausePanel, levelCompletePanel, gameCompletePanel, levelFailPanel, loadingPanel, instructionPanel,
        pauseBtn;
    Ref<Text> gameLevel, levelTime, totalCoins, totalKills, startInstruction, loadProgressText, levelCompleteCoins,
        levelFailedCoins, gameCompleteCoins;
    Ref<Image> loadingBarFill;
};

}  // namespace pz
