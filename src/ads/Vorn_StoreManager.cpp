#include "ads/Vorn_StoreManager.h"

#include <algorithm>

#include "ads/StorePurchases.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/scene/Audio.h"
#include "platform/services/Store.h"
#include "platform/services/System.h"
#include "state/CoinText.h"
#include "state/GameManager.h"
#include "state/LogEvents.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"

namespace pz {

namespace {
template <class T> T* Child(const Ref<Button>& card, const char* name) {
    if (!card) return nullptr;
    GameObject* go = card->gameObject().Find(name);
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

void Vorn_StoreManager::Start() {
    Vorn_SaveLoad::LoadProgressOnce();
    int coins = SaveData::Instance().Coins;
    if (Coins) Coins->text = CoinText(coins);
    for (const VirtualItem& item : VirtualItems) {
        if (Text* name = Child<Text>(item.ItemButton, "Name")) name->text = item.Name;
        if (Text* price = Child<Text>(item.ItemButton, "Price")) price->text = StorePurchases::PriceText(item.Price);
        if (Image* icon = Child<Image>(item.ItemButton, "Icon")) icon->sprite = item.Icon;
        Ref<Vorn_StoreManager> self(this);
        if (item.ItemButton)
            item.ItemButton->AddListener([self, key = item.ItemKey] { if (self) self->PurchaseVirtualItem(key); });
    }
    // What the store's record holds and the save lacks comes back.
    StorePurchases::Restore();
}

void Vorn_StoreManager::PurchaseVirtualItem(const std::string& id) {
    auto it = std::find_if(VirtualItems.begin(), VirtualItems.end(), [&](const VirtualItem& v) { return v.ItemKey == id; });
    if (it == VirtualItems.end() || !StorePurchases::IsKnown(id)) {
        Debug::LogWarning("Vorn_StoreManager: no store item '" + id + "'; nothing bought");
        return;
    }
    if (!Stores::Current()) {
        Debug::LogWarning("Vorn_StoreManager: this build has no store; '" + id + "' cannot be bought");
        return;
    }
    StoreProduct product = StorePurchases::ProductOf(*it);
    int amount = it->AmountToGive;
    Ref<Vorn_StoreManager> self(this);
    // Money is for grown-ups: the gate first, then the store's own sheet.
    Application::AskGrownUp("Buy: " + product.title, [self, product, amount] {
        IStore* store = Stores::Current();
        if (!store) return;
        store->Purchase(product, [self, key = product.key, amount](bool bought) {
            if (!bought) return;
            StorePurchases::Grant(key, amount);
            LogEvents::Instance().Event(SceneManager::ActiveSceneName(), "store_purchase_" + key, "");
            if (self) self->Refresh();
        });
    });
}

void Vorn_StoreManager::Refresh() {
    if (Coins) Coins->text = CoinText(SaveData::Instance().Coins);
}

void Vorn_StoreManager::OnEnable() {
    LogEvents::Instance().Event(SceneManager::ActiveSceneName(), "store_opened", "");
}

void Vorn_StoreManager::OnDisable() {
    LogEvents::Instance().Event(SceneManager::ActiveSceneName(), "store_closed", "");
}

void Vorn_StoreManager::CloseStore() {
    Time::SetTimeScale(1);
    AudioListener::SetPause(false);
    gameObject().SetActive(false);
}

}  // namespace pz
