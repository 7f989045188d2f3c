/*
 * Hides the offer panels on each enable, decides whether this is a time for an offer, and if so
 * draws slots at random until one qualifies. OnEnable notes which kinds of panel exist and which
 * slots can be drawn, ChooseSlot adds what the save already holds, and Qualifies weighs the two.
 * The grant handlers change the save and then share AfterGrant for the sound and the delayed
 * hiding.
 */
#include "ads/IAPPanelsManager.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "state/GameManager.h"
#include "state/Helper.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"
#include "state/Coins.h"

namespace pz {

void IAPPanelsManager::OnEnable() {
    unlockIndex = -1;
    isFound = false;
    unlockCount = 0;
    excludedNumbers.clear();
    Vorn_SaveLoad::LoadProgressOnce();
    for (size_t i = 0; i < IAP_Panels.size(); ++i) {
        const auto& slot = IAP_Panels[i];
        if (!slot._Panel) continue;
        // Despite its name, this list holds the slots still in the draw: an index leaves it when
        // it is rejected.
        excludedNumbers.push_back(int(i));
        if (slot.panelType == PanelType::unlockPlayers) unlockPlayersAvailable = true;
        if (slot.panelType == PanelType::removeAds) removeAdAvailable = true;
        if (slot.panelType == PanelType::unlockLevels) unlockLevelsAvailable = true;
        slot._Panel->SetActive(false);
    }
    bool offer;
    if (activationType == ActivationType::random) {
        activationProbability = Random::Range(0, 6);
        // The upper bound is left out, as the slot draw in ChooseSlot relies on, so the values are
        // 0 to 5 and one in six makes an offer.
        offer = activationProbability == 1;
    } else {
        int level = GameManager::Instance().selectedLevel;
        offer = level == 0 || level % 3 == 0;
    }
    if (offer) ChooseSlot();
}

bool IAPPanelsManager::Qualifies(const pz::IAP_Panels& slot) const {
    if (!slot._Panel) return false;
    switch (slot.panelType) {
        case PanelType::firstCoinPack:
        case PanelType::secondCoinPack:
        case PanelType::thirdCoinPack: return true;
        case PanelType::removeAds: return !isRemoveAds;
        case PanelType::unlockPlayers: return !isPlayerUnlocked;
        case PanelType::unlockLevels: return !isLevelUnlocked;
        case PanelType::unlockEverything:
            // An unlock counts here only if it is still missing and has a panel of its own in the
            // list. With ads still on but no removeAds panel, that part is false.
            return (!isRemoveAds && removeAdAvailable) || (!isPlayerUnlocked && unlockPlayersAvailable) ||
                   (!isLevelUnlocked && unlockLevelsAvailable);
    }
    return false;
}

void IAPPanelsManager::ChooseSlot() {
    if (IAP_Panels.empty()) return;
    SaveData& save = SaveData::Instance();
    if (save.RemoveAds) isRemoveAds = true;
    const auto& players = save.Players;
    unlockCount = int(std::count_if(players.begin(), players.end(), [](const auto& p) { return !p.isLocked; }));
    if (unlockCount == int(players.size())) isPlayerUnlocked = true;
    if (save.LevelsUnlocked == 20) isLevelUnlocked = true;
    // Every draw covers all slots; a rejected one only leaves the candidates.
    while (!excludedNumbers.empty() && !isFound) {
        // With three slots and no panel in slot 1, the list starts as 0 and 2. Drawing 1, or an
        // index already rejected, erases nothing and draws again; the loop ends on a match or an
        // empty list.
        int r = Random::Range(0, int(IAP_Panels.size()));
        unlockIndex = r;
        if (Qualifies(IAP_Panels[size_t(r)])) isFound = true;
        else std::erase(excludedNumbers, r);
    }
    if (isFound) IAP_Panels[size_t(unlockIndex)]._Panel->SetActive(true);
}

void IAPPanelsManager::RemoveAds() {
    Helper::RemoveAds();
    AfterGrant();
}
void IAPPanelsManager::UnlockAllPlayers() {
    Helper::UnlockAllPlayers();
    AfterGrant();
}
void IAPPanelsManager::UnlockAllLevels() {
    Helper::UnlockAllLevels(20);
    AfterGrant();
}
void IAPPanelsManager::UnlockEverything() {
    Helper::UnlockEverything();
    AfterGrant();
}

void IAPPanelsManager::AddCoins(int coins) {
    Coins::Earn(SaveData::Instance().Coins, coins);
    Vorn_SaveLoad::SaveProgress();
    AfterGrant();
}

void IAPPanelsManager::AfterGrant() {
    if (purchaseSFX) purchaseSFX->Play();
    if (disableAfterPurchase) StartCoroutine(DeactivatingPanels());
}

Routine IAPPanelsManager::DeactivatingPanels() {
    co_await Wait::RealSeconds(1);
    // Hides every slot's panel, not just the one at unlockIndex.
    for (const auto& slot : IAP_Panels)
        if (slot._Panel) slot._Panel->SetActive(false);
}

}  // namespace pz
