#pragma once
#include <vector>

#include "ads/PanelType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Audio.h"

namespace pz {

// One offer slot: its kind and its panel (may be unset).
struct IAP_Panels {
    PanelType panelType = PanelType::removeAds;
    Ref<GameObject> _Panel;
};

// Shows, at most once each time it is enabled, one offer panel picked at
// random among those that still make sense (an unlock already complete is not
// offered), and only on some activations. Its grants cost nothing and save.
class IAPPanelsManager : public Component {
public:
    enum class ActivationType : int { simple = 0, random = 1 };

    bool disableAfterPurchase = false;
    Ref<AudioSource> purchaseSFX;
    ActivationType activationType = ActivationType::random;
    std::vector<pz::IAP_Panels> IAP_Panels;

    int unlockIndex = -1;
    int activationProbability = 0;
    int unlockCount = 0;
    bool isRemoveAds = false;
    bool isPlayerUnlocked = false;
    bool isLevelUnlocked = false;
    bool removeAdAvailable = false;
    bool unlockPlayersAvailable = false;
    bool unlockLevelsAvailable = false;
    bool isFound = false;
    std::vector<int> excludedNumbers;

    void OnEnable() override;

    // The panels' button handlers.
    void RemoveAds();
    void UnlockAllPlayers();
    void UnlockAllLevels();
    void UnlockEverything();
    void PurchaseFirstCoinsPack() { AddCoins(2000); }
    void PurchaseSecondCoinsPack() { AddCoins(4000); }
    void PurchaseThirdCoinsPack() { AddCoins(6000); }
    void PurchaseFourthCoinsPack() { AddCoins(10000); }

private:
    void ChooseSlot();
    bool Qualifies(const pz::IAP_Panels& slot) const;
    void AddCoins(int coins);
    void AfterGrant();
    Routine DeactivatingPanels();
};

}  // namespace pz
