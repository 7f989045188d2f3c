#pragma once
#include <string>
#include <vector>

#include "ads/VirtualItem.h"
#include "platform/core/Component.h"
#include "platform/scene/UI.h"

namespace pz {

// The store panel of the game frame: the coin balance and a card per item.
// A tap on an item asks a grown-up, then the installed store's purchase
// sheet; a completed purchase grants the item (StorePurchases) and saves.
// Closing unpauses the game.
class Vorn_StoreManager : public Component {
public:
    Ref<Text> Coins;
    std::vector<VirtualItem> VirtualItems;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void PurchaseVirtualItem(const std::string& id);
    void CloseStore();

private:
    void Refresh();
};

}  // namespace pz
