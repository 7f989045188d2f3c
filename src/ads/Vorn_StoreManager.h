#pragma once
#include <string>
#include <vector>

#include "ads/VirtualItem.h"
#include "platform/core/Component.h"
#include "platform/scene/UI.h"

namespace pz {

// The store panel of the game frame: the coin balance and a card per item.
// Buying does nothing yet; closing unpauses the game.
class Vorn_StoreManager : public Component {
public:
    Ref<Text> Coins;
    std::vector<VirtualItem> VirtualItems;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void PurchaseVirtualItem(const std::string& id) { (void)id; }
    void CloseStore();
};

}  // namespace pz
