#include "scenes/MainMenuScene.h"

#include "frame/MainMenu.h"
#include "pizza/HintHand.h"
#include "platform/core/Scene.h"
#include "platform/scene/Camera.h"
#include "scenes/GameLinks.h"
#include "scenes/MotionPresets.h"
#include "scenes/PizzaSceneParts.h"
#include "scenes/PromotionParts.h"
#include "scenes/SceneParts.h"
#include "scenes/StationParts.h"
#include "state/Scenes.h"

namespace pz {

using namespace parts;

void BuildMainMenuScene() {
    MainCamera();
    MakeMusic();
    Ref<AudioSource> sfx = MakeSoundEffects();

    GameObject* canvas = MakeCanvas();
    MakeImage("Background", canvas, "art/menu_background", Screen::size, {0, 0});

    // The banner hangs from the awning; its title line is 20 px above its middle.
    constexpr Vector2 kBanner{760, 160};
    Image* banner = MakeImage("TitleBanner", canvas, "art/title_banner", kBanner, ScreenPoint(640, 104));
    MakeText("Title", &banner->gameObject(), "Pizza Chef", 64, {560, 90}, PictureOffset(kBanner, 380, 60), kCream,
             true);

    auto* menu = GameObject::Create("PizzaMenu")->AddComponent<MainMenu>();
    menu->storeHost = links::kStoreHost;
    menu->packageId = links::kPackageId;
    menu->developerId = links::kDeveloperId;
    menu->privacyPolicyUrl = links::kPrivacyPolicyUrl;
    Ref<MainMenu> m(menu);

    Button* play = MakeButton("PlayButton", canvas, "art/button_play", {240, 240}, ScreenPoint(640, 352), {}, sfx,
                              [m] { if (m) m->loadingScreen(); }, "sounds/pop");
    // After 5 s without a touch a hand taps the play button.
    stations::MakeHintHand()->cues = {{&play->gameObject(), {}}};
    // Promoted games on either side of the play button, once their icons have arrived.
    PlaceCrossPromotion(canvas, ScreenPoint(640, 352), 2, 520);

    // The links stand two by two in the counter's corners: its middle, x 276-1004
    // of the bottom 90 px, is the banner ad's.
    constexpr Vector2 kPill{240, 96};
    Button* rate = MakePillButton("RateButton", canvas, "art/button_rate", kPill, ScreenPoint(148, 540), "Rate us", 85,
                                  229, sfx, [m] { if (m) m->RateUs(); }, 30);
    Button* more = MakePillButton("MoreGamesButton", canvas, "art/button_more_games", kPill, ScreenPoint(148, 648),
                                  "More games", 85, 229, sfx, [m] { if (m) m->MoreGames(); }, 28);
    Button* privacy = MakePillButton("PrivacyButton", canvas, "art/button_privacy", kPill, ScreenPoint(1132, 648),
                                     "Privacy", 85, 229, sfx, [m] { if (m) m->PrivacyPolicy(); }, 30);
    // The game frame's own menu; without that scene the engine says so and we stay.
    Button* arcade = MakePillButton("ArcadeButton", canvas, "art/button_arcade", kPill, ScreenPoint(1132, 540),
                                    "Arcade", 85, 229, sfx,
                                    [] { SceneManager::LoadScene(SceneName(Scenes::MyMainMenu)); }, 30);

    LoadingScreenParts loading = MakeLoadingScreen(canvas);
    menu->LoadingPanel = loading.panel;
    menu->FillBar = loading.fill;

    // The banner and the links pop in; the play button, the thing to touch next, breathes.
    motion::AddPopIn(canvas, {&banner->gameObject()},
                     {&rate->gameObject(), &more->gameObject(), &privacy->gameObject(), &arcade->gameObject()});
    motion::AddPulse(&play->gameObject());
}

}  // namespace pz
