#include "scenes/PromotionDemoScene.h"

#include "platform/core/Engine.h"
#include "platform/scene/Camera.h"
#include "scenes/PromotionParts.h"
#include "scenes/SceneParts.h"
#include "state/SceneNames.h"

namespace pz {

using namespace parts;

void RegisterPromotionDemoScene(Engine& engine) {
    engine.RegisterScene(scene_names::kPromotionDemo, BuildPromotionDemoScene);
}

void BuildPromotionDemoScene() {
    MainCamera();
    GameObject* canvas = MakeCanvas();
    // The arcade's plain wall: the pizza menu's counter has its bowl and oven where the strips stand.
    MakeImage("Background", canvas, "art/frame_background", Screen::size, {0, 0});
    MakeText("Title", canvas, "More games to play", 56, {700, 70}, ScreenPoint(640, 200), kDarkText, true);
    PlaceCrossPromotion(canvas, ScreenPoint(640, 310));
    // The catalogue is read once per process, by the first strip: both show Velmora's games.
    PlacePromotionStrip(canvas, ScreenPoint(500, 475), Developers::Velmora, Promo::Banner);
    PlacePromotionStrip(canvas, ScreenPoint(860, 475), Developers::Velmora, Promo::Frame);

    // The store and the offers, each opened by its own button.
    Ref<AudioSource> sfx = MakeSoundEffects();
    Ref<GameObject> store = PlaceStorePanel(canvas);
    Ref<GameObject> offers = PlaceOfferPanels(canvas, IAPPanelsManager::ActivationType::simple, false);
    // In the bottom corners, either side of the banner ad.
    MakeButton("ShopButton", canvas, "art/button_shop", {240, 96}, ScreenPoint(148, 636), {"Shop", 40, {140, 60}, {36, 0}},
               sfx, [store] { OpenStorePanel(store.get()); });
    MakeButton("GiftsButton", canvas, "art/button_gifts", {240, 96}, ScreenPoint(1132, 636),
               {"Gifts", 40, {140, 60}, {36, 0}, kCream}, sfx, [offers] {
                   if (!offers) return;
                   offers->SetActive(false);  // every press is a new activation
                   offers->SetActive(true);
               });
}

}  // namespace pz
