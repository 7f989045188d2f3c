/*
 * Turns a store item key into a change of the save, and compares the store's record of owned
 * products with the save to grant again what is missing. Purchases and restores both end in
 * Grant(), so the effect of a key is defined in one place.
 */
#include "ads/StorePurchases.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Log.h"
#include "state/Helper.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"

namespace pz::StorePurchases {

namespace {
// Tells Restore() whether unlock_all still has something to give: one locked chef, fewer than 25
// levels or ads still on is enough.
bool EverythingOpen() {
    const SaveData& save = SaveData::Instance();
    bool chefs = std::none_of(save.Players.begin(), save.Players.end(), [](const auto& p) { return p.isLocked; });
    return save.RemoveAds && chefs && save.LevelsUnlocked >= 25;
}
}  // namespace

bool IsKnown(const std::string& itemKey) {
    return itemKey == kCoins || itemKey == kRemoveAds || itemKey == kUnlockAll;
}

bool IsKept(const std::string& itemKey) { return itemKey == kRemoveAds || itemKey == kUnlockAll; }

std::string PriceText(int cents) {
    // Negative prices become $0.00; 5 gives $0.05 and 199 gives $1.99.
    if (cents < 0) cents = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "$%d.%02d", cents / 100, cents % 100);
    return buf;
}

StoreProduct ProductOf(const VirtualItem& item) {
    return {item.ItemKey, item.Name, PriceText(item.Price), IsKept(item.ItemKey)};
}

void Grant(const std::string& itemKey, int amountToGive) {
    SaveData& save = SaveData::Instance();
    if (itemKey == kCoins) {
        // A negative amount adds nothing, so a grant cannot take coins away.
        save.Coins += std::max(0, amountToGive);
        Vorn_SaveLoad::SaveProgress();
    } else if (itemKey == kRemoveAds) {
        Helper::RemoveAds();  // saves
    } else if (itemKey == kUnlockAll) {
        Helper::UnlockEverything();  // saves
    } else {
        Debug::LogWarning("Store: no grant for item '" + itemKey + "'; nothing given");
        return;
    }
    Debug::Log("Store: granted '" + itemKey + "'");
}

int Restore() {
    IStore* store = Stores::Current();
    if (!store) return 0;
    int restored = 0;
    for (const std::string& key : store->OwnedProducts()) {
        if (!IsKept(key)) continue;
        bool has = key == kRemoveAds ? SaveData::Instance().RemoveAds : EverythingOpen();
        if (has) continue;
        // The amount counts only for coins, which were skipped above as not kept.
        Grant(key, 0);
        ++restored;
    }
    if (restored) Debug::Log("Store: restored " + std::to_string(restored) + " purchase(s) from the store's record");
    return restored;
}

}  // namespace pz::StorePurchases
