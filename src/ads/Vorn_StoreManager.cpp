/*
 * Fills the store panel from the saved progress and the item list, and logs each showing and
 * hiding of it. Start writes the balance and the cards once, so a balance that changes later is
 * not redrawn here.
 */
#include "ads/Vorn_StoreManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/scene/Audio.h"
#include "state/CoinText.h"
#include "state/GameManager.h"
#include "state/LogEvents.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"

namespace pz {

namespace {
// Gives null for an unset card, a missing child or a missing component, so the caller skips that
// part and still fills the rest.
template <class T> T* Child(const Ref<Button>& card, const char* name) {
    if (!card) return nullptr;
    GameObject* go = card->gameObject().Find(name);
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

void Vorn_StoreManager::Start() {
    // Must come before Coins is read, or the panel could show the balance from before the load.
    Vorn_SaveLoad::LoadProgressOnce();
    int coins = SaveData::Instance().Coins;
    if (Coins) Coins->text = CoinText(coins);
    for (const VirtualItem& item : VirtualItems) {
        if (Text* name = Child<Text>(item.ItemButton, "Name")) name->text = item.Name;
        if (Text* price = Child<Text>(item.ItemButton, "Price")) price->text = std::to_string(item.Price);
        if (Image* icon = Child<Image>(item.ItemButton, "Icon")) icon->sprite = item.Icon;
        if (item.ItemButton) item.ItemButton->AddListener([] {});
    }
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
