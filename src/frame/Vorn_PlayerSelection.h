#pragma once
#include <cstdint>
#include <vector>

#include "frame/PlayerProperties.h"
#include "frame/PlayerSelectionUI.h"
#include "frame/PlayerSelection_Sounds.h"
#include "frame/PlayerStats.h"
#include "platform/core/Component.h"
#include "platform/scene/Rendering.h"
#include "state/Scenes.h"

namespace pz {

// The frame's player selection: one character on show with its three stat
// bars, arrows to step through them, coin purchases of locked ones, and play.
// It keeps SaveData.Players in step with the configured characters.
class Vorn_PlayerSelection : public Component {
public:
    PlayerSelection_Sounds soundProps;
    PlayerSelectionUI uIElements;
    PlayerStats playerStats;
    std::vector<Sprite> playerAvatars;  // index = SaveData.SelectedAvatar
    std::vector<PlayerProperties> playerProps;
    Scenes PreviousScene = Scenes::MySplashScreen;
    Scenes NextScene = Scenes::MySplashScreen;

    void Start() override;

    void RightSeletionBtn();
    void LeftSelectionBtn();
    void ScrollSelect(int32_t selectIndex);
    void BuyBtn();
    void BuyWithCoins();
    void CancelPopup();
    void UnlockAllPlayers();
    void PlayLevel();
    void BackBtn();

    int32_t shown() const { return playerCounter; }
    // The stored records against the configured characters; saves.
    void SyncPlayerRecords();

private:
    void ShowCurrentPlayer();
    void CountUnlockedPlayers();
    void HideUnlockAllSoon();

    int32_t playerCounter = 0;
};

}  // namespace pz
