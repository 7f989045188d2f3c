#pragma once
#include <functional>
#include <string>

#include "ads/IAPPanelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "promotion/Vorn_CrossPromotion.h"

namespace pz::parts {

// The remote promotion: a CrossPromotionManager and `icons` icon buttons
// (IconAd, entries 0, 1, ...) in a row centred on `at`, `spacing` apart
// (middle to middle). Each icon shows as soon as its picture has arrived;
// none shows while the list is missing.
GameObject* PlaceCrossPromotion(GameObject* canvas, Vector3 at, int icons = 2, float spacing = 168);

// A strip of one developer's packaged games (Vorn_CrossPromotion): the
// banner layout is 520x150 (icon and name), the frame layout 200x200.
GameObject* PlacePromotionStrip(GameObject* canvas, Vector3 at, Developers developer, Promo layout);

// The store panel (Vorn_StoreManager) over the whole screen, hidden: show it
// with OpenStorePanel(), which pauses the game as the store does; its close
// button unpauses. Three coin-priced items of the kitchen.
GameObject* PlaceStorePanel(GameObject* canvas);
void OpenStorePanel(GameObject* storePanel);

// The unlock offers (IAPPanelsManager): one panel per offer, at most one
// shown per activation, each with its grant button and a close button. An
// active root makes one activation when the scene starts; every
// re-activation is another.
GameObject* PlaceOfferPanels(GameObject* canvas, IAPPanelsManager::ActivationType activation, bool activeNow = true);

// The grown-up gate before every address the game opens and every purchase,
// unlock or privacy choice, when the setting says so (on by default). The app
// calls it once at start.
void InstallGrownUpGate();
// Draws the gate over the active scene: a multiplication with three number
// buttons, or close. `url` is an address (its host is shown) or a short line
// saying what passing does.
void ShowGrownUpGate(const std::string& url, std::function<void()> open);

}  // namespace pz::parts
