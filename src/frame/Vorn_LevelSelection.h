#pragma once
#include <cstdint>
#include <vector>

#include "frame/LevelSelectionUI.h"
#include "frame/LevelSelection_Sounds.h"
#include "frame/NormalLevelProperties.h"
#include "frame/SpecialLevelProperties.h"
#include "platform/core/Component.h"
#include "state/Scenes.h"

namespace pz {

// The frame's level selection: a grid of normal levels opened one after
// another by play (SaveData.LevelsUnlocked) and a grid of special levels
// opened in order with coins (SaveData.EventsUnlocked). Play records the
// tapped level in GameManager.selectedLevel and loads NextScene.
class Vorn_LevelSelection : public Component {
public:
    LevelSelection_Sounds soundProps;
    LevelSelectionUI levelSelectionUI;
    std::vector<NormalLevelProperties> normalLevelProps;
    std::vector<SpecialLevelProperties> specialLevelProps;
    Scenes PreviousScene = Scenes::MySplashScreen;
    Scenes NextScene = Scenes::MySplashScreen;
    bool LoadingSequence = false;  // an interstitial and 3 s before loading

    void Start() override;

    void SelectNormalLevel(int32_t index);  // a normal card's click
    void NormalLevels();
    void SpecialEvents();
    void PlayLevel();
    void BackBtn();
    void UnlockBtn(int32_t levelIndex);
    void PurchaseWithCoins();
    void CancleBtn();
    void UnlockAllLevels();

    int32_t selected() const { return selectedLevel; }

private:
    void RefreshCards();

    int32_t lockedLevelIndex = 0;
    int32_t selectedLevel = 0;
};

}  // namespace pz
