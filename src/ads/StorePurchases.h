#pragma once
#include <string>

#include "ads/VirtualItem.h"
#include "platform/services/Store.h"

namespace pz {

// What the store's items grant, by ItemKey: "coins" adds AmountToGive coins,
// "remove_ads" takes the ads away, "unlock_all" opens every chef and level and
// takes the ads away. The last two are kept by the store and restored.
namespace StorePurchases {

inline constexpr const char* kCoins = "coins";
inline constexpr const char* kRemoveAds = "remove_ads";
inline constexpr const char* kUnlockAll = "unlock_all";

bool IsKnown(const std::string& itemKey);
bool IsKept(const std::string& itemKey);
// "$0.99" for a price of 99 (cents).
std::string PriceText(int cents);
StoreProduct ProductOf(const VirtualItem& item);
// Grants a completed purchase and saves at once.
void Grant(const std::string& itemKey, int amountToGive);
// Grants again every kept product the installed store says was bought and
// the save lacks (a new install, a reset); saves when anything changed.
// The number of products restored.
int Restore();

}  // namespace StorePurchases

}  // namespace pz
