#include "scenes/MainMenuScene.h"

#include "frame/BackKey.h"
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

namespace {

// One switch of the settings panel: its picture and, beside it, the same ON
// and OFF pills as the arcade's menu; the picture and the pill both flip it.
void SwitchRow(const std::string& name, GameObject* panel, const char* icon, Vector3 at, Ref<AudioSource> sfx,
               std::function<void()> onClick, MainMenu::Switch& sw) {
    Button* b = MakeButton(name, panel, icon, {104, 104}, at, {}, sfx, std::move(onClick));
    Image* on = MakeImage("On", &b->gameObject(), "art/toggle_on", {150, 72}, {136, 0}, true);
    MakeText("Word", &on->gameObject(), "ON", 30, {80, 44}, PictureOffset({150, 72}, 52, 36), "#ffffff", true);
    Image* off = MakeImage("Off", &b->gameObject(), "art/toggle_off", {150, 72}, {136, 0}, true);
    MakeText("Word", &off->gameObject(), "OFF", 28, {80, 44}, PictureOffset({150, 72}, 100, 36), kDarkText, true);
    sw.on = &on->gameObject();
    sw.off = &off->gameObject();
}

}  // namespace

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

    // For grown-ups, in the top corners, clear of the title: settings and quit.
    MakeButton("SettingsButton", canvas, "art/icon_settings", {112, 112}, ScreenPoint(1196, 84), {}, sfx,
               [m] { if (m) m->OpenSettings(); });
    MakeButton("QuitButton", canvas, "art/icon_exit", {112, 112}, ScreenPoint(84, 84), {}, sfx,
               [m] { if (m) m->AskQuit(); });

    GameObject* settings = MakeDialog("SettingsPanel", canvas, "Settings", sfx);
    GameObject* body = settings->Find("Dialog");
    SwitchRow("SoundButton", body, "art/icon_sound", PictureOffset(kDialogSize, 110, 170), sfx,
              [m] { if (m) m->ToggleSound(); }, menu->sound);
    SwitchRow("MusicButton", body, "art/icon_music", PictureOffset(kDialogSize, 420, 170), sfx,
              [m] { if (m) m->ToggleMusic(); }, menu->music);
    SwitchRow("HintButton", body, "art/hand_pointer", PictureOffset(kDialogSize, 110, 320), sfx,
              [m] { if (m) m->ToggleHintHand(); }, menu->hintHand);
    SwitchRow("ConsentButton", body, "art/badge_lock", PictureOffset(kDialogSize, 420, 320), sfx,
              [m] { if (m) m->ChangeConsent(); }, menu->consent);
    menu->settingsPanel = settings;
    // The consent answer is the grown-ups' to change.
    menu->askGrownUp = [](std::function<void()> then) { ShowGrownUpGate("", std::move(then)); };

    GameObject* quit = MakeDialog("QuitPanel", canvas, "Leave the game?", sfx);
    GameObject* quitBody = quit->Find("Dialog");
    MakeImage("Door", quitBody, "art/door_open", {120, 120}, PictureOffset(kDialogSize, 340, 175));
    Ref<GameObject> q(quit);
    LabelStyle yes{"Yes", 40, {180, 60}, {0, 8, 0}, kCream};
    MakeButton("YesButton", quitBody, "art/button_red", {288, 99}, PictureOffset(kDialogSize, 190, 320), yes, sfx,
               [m] { if (m) m->Quit(); });
    LabelStyle no{"No", 40, {180, 60}, {0, 8, 0}, kCream};
    MakeButton("NoButton", quitBody, "art/button_green", {288, 99}, PictureOffset(kDialogSize, 490, 320), no, sfx,
               [q] { if (q) q->SetActive(false); });
    menu->quitDialog = quit;

    LoadingScreenParts loading = MakeLoadingScreen(canvas);
    menu->LoadingPanel = loading.panel;
    menu->FillBar = loading.fill;
    // Escape and the phone's back key close the open panel, or ask to leave the game.
    auto* back = menu->gameObject().AddComponent<BackKey>();
    back->LoadingPanel = loading.panel;
    back->onBack = [m] { if (m) m->AskQuit(); };

    // The banner and the links pop in; the play button, the thing to touch next, breathes.
    motion::AddPopIn(canvas, {&banner->gameObject()},
                     {&rate->gameObject(), &more->gameObject(), &privacy->gameObject(), &arcade->gameObject()});
    motion::AddPulse(&play->gameObject());
}

}  // namespace pz
