/*
 * Builds the game frame's menu in one pass and wires it to a single Vorn_MainMenu component. That
 * component is made first, so that widgets can be stored in its menu_UI and settingsProps as they
 * appear, and so that button callbacks can call it. The main panel comes next, then the dialogs,
 * and after them the bottom row of buttons that open them. Callbacks run long after the build has
 * returned, so they hold a Ref and test it before use.
 */
#include "scenes/FrameMainMenuScene.h"

#include "ads/IntegrationTimedRewards.h"
#include "frame/BackKey.h"
#include "frame/DialogBox.h"
#include "frame/TimedGiftView.h"
#include "frame/Vorn_MainMenu.h"
#include "platform/core/Scene.h"
#include "platform/scene/Camera.h"
#include "platform/services/TimedRewards.h"
#include "scenes/FrameParts.h"
#include "scenes/HelpTips.h"
#include "scenes/MotionPresets.h"
#include "scenes/PromotionParts.h"
#include "scenes/SceneParts.h"
#include "scenes/GrownUpParts.h"
#include "state/SceneNames.h"

namespace pz {

using namespace parts;
using namespace frame_parts;

namespace {

// The order matters: the same list fills playerAvatars and the profile picker, whose buttons pass
// their place in it to SelectAvatar. The picker counts to four by itself, so a change in length
// must be made there too.
const char* kAvatars[] = {"art/avatar_1", "art/avatar_2", "art/avatar_3", "art/avatar_4"};

// One settings row: a round icon button with its ON and OFF pills beside it.
Button* SettingRow(const std::string& name, GameObject* parent, const char* icon, float y, Ref<AudioSource> sfx,
                   std::function<void()> onClick, Ref<GameObject>& on, Ref<GameObject>& off) {
    // The button covers 60 to 160 across the screen. The pill, centred 140 to its right and 150
    // wide, covers 175 to 325, which leaves a gap of 15.
    Button* b = MakeIconButton(name, parent, icon, ScreenPoint(110, y), sfx, std::move(onClick), "", 100);
    // Both pills lie on the same spot and both start out shown. They go back through `on` and
    // `off` into the menu's settings, and it takes the menu to leave just the matching one
    // visible.
    on = &MakeImage("On", &b->gameObject(), "art/toggle_on", {150, 72}, {140, 0})->gameObject();
    // The words are off centre in opposite directions: ON at 52 of 150 is 23 left of the middle,
    // OFF at 100 is 25 right of it.
    MakeText("Word", on.get(), "ON", 30, {80, 44}, PictureOffset({150, 72}, 52, 36), "#ffffff", true);
    off = &MakeImage("Off", &b->gameObject(), "art/toggle_off", {150, 72}, {140, 0})->gameObject();
    MakeText("Word", off.get(), "OFF", 28, {80, 44}, PictureOffset({150, 72}, 100, 36), kDarkText, true);
    // The pill is part of the button: tapping it flips the setting too.
    on->GetComponent<Image>()->raycastTarget = true;
    off->GetComponent<Image>()->raycastTarget = true;
    return b;
}

// A hand choice: the icon with a ring that shows it is the chosen side.
Button* HandChoice(const std::string& name, GameObject* parent, const char* icon, float x, Ref<AudioSource> sfx,
                   std::function<void()> onClick, Ref<GameObject>& on, Ref<GameObject>& off) {
    // The height is fixed at 415 so that the two choices line up; a caller picks just the x. As
    // with the settings, both rings are made here and handed out for the menu to switch.
    Button* b = MakeIconButton(name, parent, icon, ScreenPoint(x, 415), sfx, std::move(onClick));
    on = &MakeImage("On", &b->gameObject(), "art/choice_on", {150, 150}, {0, 0})->gameObject();
    off = &MakeImage("Off", &b->gameObject(), "art/choice_off", {150, 150}, {0, 0})->gameObject();
    return b;
}

}  // namespace

// Callbacks capture by value, so a dialog's Ref must be filled before the button that opens it is
// made. Moving the bottom row above the dialogs would leave those buttons with nothing to open.
void BuildFrameMainMenuScene() {
    MainCamera();
    MakeMusic();
    Ref<AudioSource> sfx = MakeSoundEffects("Sfx", kClickSound);
    AudioSource* playSfx = MakeSoundEffects("PlaySfx", "sounds/whoosh");

    // The gift counts down in real time; claimed prizes go to the stored counter.
    GameObject* gifts = GameObject::Create("TimedRewards");
    auto* rewards = gifts->AddComponent<TimedRewards>();
    rewards->prizes = {{"Stars", 50}, {"Stars", 100}, {"Stars", 150}};
    rewards->countdownSeconds = 30;
    gifts->AddComponent<IntegrationTimedRewards>();

    auto* menu = GameObject::Create("MainMenu")->AddComponent<Vorn_MainMenu>();
    // Captured by the callbacks below in place of the raw pointer; when it is empty, a press does
    // nothing.
    Ref<Vorn_MainMenu> m(menu);
    menu->NextScene = Scenes::MyPlayerSelection;
    menu->loadTime = 4;
    menu->defaultBtn_SFX = sfx;
    menu->playBtn_SFX = playSfx;
    for (const char* a : kAvatars) menu->playerAvatars.push_back(Sprite(a));

    GameObject* canvas = MakeCanvas();
    GameObject* panel = &MakeImage("Menu", canvas, "art/frame_background", Screen::size, {0, 0})->gameObject();
    // A reference, so what is assigned below lands in the component itself. A copy would leave the
    // menu without its widgets.
    MainMenu_UI& ui = menu->menu_UI;
    ui.menuPanel = panel;

    constexpr Vector2 kBanner{760, 160};
    Image* banner = MakeImage("TitleBanner", panel, "art/title_banner", kBanner, ScreenPoint(640, 104));
    MakeText("Title", &banner->gameObject(), "Topping Catch", 60, {560, 90}, PictureOffset(kBanner, 380, 60), kCream,
             true);

    // Back to the pizza kitchen.
    MakeIconButton("HomeButton", panel, "art/icon_home", ScreenPoint(90, 90), sfx,
                   [] { SceneManager::LoadScene(scene_names::kMainMenu); });
    // The profile: the avatar opens the profile panel.
    Button* profile = MakeButton("ProfileButton", panel, kAvatars[0], {110, 110}, ScreenPoint(215, 90), {}, nullptr,
                                 [m] { if (m) m->ShowProfile(); });
    // The button's own picture doubles as the profile picture, showing the first avatar until the
    // menu puts in another.
    ui.profileImg = profile->GetComponent<Image>();
    ui.profileName = MakeText("ProfileName", panel, "", 30, {220, 44}, ScreenPoint(215, 172), kDarkText, true);

    ui.totalCoins = MakeCoinCounter(panel, ScreenPoint(1130, 80));
    // The gift sits under the coins; it breathes once it can be opened.
    Button* gift = MakeButton("GiftButton", panel, "art/gift_box", {120, 120}, ScreenPoint(1130, 210), {}, sfx,
                              [] { if (TimedRewards* t = TimedRewards::Instance()) t->ClaimPrize(); });
    Text* giftText = MakeText("GiftTime", panel, "", 28, {220, 40}, ScreenPoint(1130, 285), kDarkText, true);
    // The view sits on the gift button's object and gets its two labels from here. The press
    // itself does not go through the view: it looks up the TimedRewards instance at that moment
    // and does nothing if there is none.
    auto* giftView = gift->gameObject().AddComponent<TimedGiftView>();
    giftView->label = giftText;
    // What the gift gave, to its left and clear of the box.
    giftView->wonLabel = MakeText("GiftWon", panel, "", 40, {240, 56}, ScreenPoint(905, 240), "#e4473b", true);

    Settings_Props& s = menu->settingsProps;
    // The three rows step by 105 (240, 345, 450), which leaves 5 between buttons 100 high.
    SettingRow("SoundButton", panel, "art/icon_sound", 240, sfx, [m] { if (m) m->AdjustSound(); }, s.soundOn,
               s.soundOff);
    SettingRow("MusicButton", panel, "art/icon_music", 345, sfx, [m] { if (m) m->AdjustMusic(); }, s.musicOn,
               s.musicOff);
    SettingRow("VibrationButton", panel, "art/icon_vibration", 450, sfx, [m] { if (m) m->AdjustVibration(); },
               s.vibrationOn, s.vibrationOff);

    MakeText("HandTitle", panel, "Which hand?", 36, {300, 50}, ScreenPoint(1085, 330), kDarkText, true);
    // 1005 and 1165 lie evenly about the title's 1085. At 160 apart, the rings of 150 leave 10
    // between them.
    HandChoice("LeftHandButton", panel, "art/icon_left_hand", 1005, sfx, [m] { if (m) m->LeftControls(); },
               s.leftControlOn, s.leftControlOff);
    HandChoice("RightHandButton", panel, "art/icon_right_hand", 1165, sfx, [m] { if (m) m->RightControls(); },
               s.rightControlOn, s.rightControlOff);

    Button* play = MakeButton("PlayButton", panel, "art/button_play", {220, 220}, ScreenPoint(640, 320), {}, sfx,
                              [m] { if (m) m->PlayBtn(); }, "sounds/pop");
    MakeText("PlayLabel", panel, "Play", 44, {200, 56}, ScreenPoint(640, 455), kDarkText, true);
    motion::AddPulse(&play->gameObject());

    // Dialogs, built hidden; the menu hides help and exit itself at start.
    GameObject* helpPanel = nullptr;
    // The panel and the offsets of its contents must use the same size, or the contents slide off
    // their places.
    constexpr Vector2 kHelp{800, 600};
    GameObject* help = MakeDialog("HelpScreen", canvas, kHelp, "How to play", &helpPanel);
    // More tips than fit: the list scrolls, and shows its first tip each time.
    MakeTipList(helpPanel, HelpTips(), {720, 320}, PictureOffset(kHelp, 400, 286), sfx);
    Ref<GameObject> helpRef(help);
    Button* helpOk = MakeWideButton("OkButton", helpPanel, "art/button_green", "OK", PictureOffset(kHelp, 400, 515), sfx,
                                    [helpRef] { if (helpRef) helpRef->SetActive(false); }, {300, 104});
    // Can be set only now, since the button needs the panel that MakeDialog hands out and so comes
    // after the dialog.
    help->AddComponent<DialogBox>()->closeButton = helpOk;
    ui.HelpScreen = help;

    GameObject* exitPanel = nullptr;
    GameObject* exit = MakeDialog("ExitDialogue", canvas, {720, 420}, "Leave the game?", &exitPanel);
    MakeImage("Door", exitPanel, "art/door_open", {120, 120}, PictureOffset({720, 420}, 360, 170));
    Ref<GameObject> exitRef(exit);
    MakeWideButton("YesButton", exitPanel, "art/button_red", "Yes", PictureOffset({720, 420}, 200, 300), sfx,
                   [m] { if (m) m->Exit(); }, {260, 110});
    Button* exitNo = MakeWideButton("NoButton", exitPanel, "art/button_green", "No", PictureOffset({720, 420}, 520, 300),
                                    sfx, [exitRef] { if (exitRef) exitRef->SetActive(false); }, {260, 110});
    // No is named as the closing button, so that closing the dialog counts as staying in the game.
    exit->AddComponent<DialogBox>()->closeButton = exitNo;
    ui.ExitDialogue = exit;

    // Starting over loses coins and levels, so it asks first.
    GameObject* resetPanel = nullptr;
    GameObject* reset = MakeDialog("ResetDialogue", canvas, {760, 440}, "Start over?", &resetPanel);
    MakeText("Words", resetPanel, "Coins, levels and chefs go back to the start.", 32, {640, 100},
             PictureOffset({760, 440}, 380, 190), kDarkText);
    Ref<GameObject> resetRef(reset);
    MakeWideButton("YesButton", resetPanel, "art/button_red", "Yes", PictureOffset({760, 440}, 220, 330), sfx,
                   [m, resetRef] {
                       // The two tests are separate, so the dialog still closes when the menu
                       // reference is empty.
                       if (m) m->ResetSaveData();
                       if (resetRef) resetRef->SetActive(false);
                   }, {260, 110});
    Button* resetNo = MakeWideButton("NoButton", resetPanel, "art/button_green", "No", PictureOffset({760, 440}, 540, 330),
                                     sfx, [resetRef] { if (resetRef) resetRef->SetActive(false); }, {260, 110});
    reset->AddComponent<DialogBox>()->closeButton = resetNo;
    // Hidden right here because the menu is given no pointer to this dialog, unlike help and exit,
    // which it holds in its UI fields.
    reset->SetActive(false);

    // The bottom row, its captions too, clear of the banner ad along the bottom edge.
    MakeIconButton("NoAdsButton", panel, "art/icon_noads", ScreenPoint(430, 538), sfx,
                   [m] {
                       // RemoveAds sits in the inner callback, so pressing the button does not
                       // call it directly; AskGrownUpToBuy decides whether that callback runs. The
                       // inner one captures `m` afresh, as it may outlast the outer call.
                       AskGrownUpToBuy("Buy: no more ads", "art/icon_noads", "No more ads!", [m] {
                           if (m) m->RemoveAds();
                       });
                   }, "No ads", 96);
    // The row's centres run from 290 to 990 in steps of 140. A caption is 40 wider than its
    // button, so at size 96 it takes 136 and leaves 4 to its neighbour; larger buttons need a
    // wider step.
    MakeIconButton("ResetButton", panel, "art/icon_reset", ScreenPoint(570, 538), sfx,
                   [resetRef] { if (resetRef) resetRef->SetActive(true); }, "Reset", 96);
    MakeIconButton("HelpButton", panel, "art/icon_help", ScreenPoint(710, 538), sfx,
                   [helpRef] { if (helpRef) helpRef->SetActive(true); }, "Help", 96);
    MakeIconButton("ExitButton", panel, "art/icon_exit", ScreenPoint(850, 538), sfx,
                   [exitRef] { if (exitRef) exitRef->SetActive(true); }, "Exit", 96);

    // Other games of ours on either side of play, and the coin shop.
    PlaceCrossPromotion(canvas, ScreenPoint(640, 320), 2, 460);
    Ref<GameObject> store = PlaceStorePanel(canvas);
    MakeIconButton("ShopButton", panel, "art/icon_shop", ScreenPoint(990, 538), sfx,
                   [store] { OpenStorePanel(store.get()); }, "Shop", 96);
    // Unlock offers on request: every press is an activation, so one shows.
    Ref<GameObject> offers = PlaceOfferPanels(canvas, IAPPanelsManager::ActivationType::simple, false);
    MakeIconButton("OffersButton", panel, "art/icon_offers", ScreenPoint(290, 538), sfx,
                   [offers] {
                       if (!offers) return;
                       // Off first, because switching on a panel that is already on is no change
                       // and would not count as a new activation.
                       offers->SetActive(false);
                       offers->SetActive(true);
                   }, "Offers", 96);

    // The profile panel: a big avatar, four to pick from, and the name.
    GameObject* profilePanelBox = nullptr;
    GameObject* profilePanel = MakeDialog("ProfilePanel", canvas, {900, 560}, "Your chef card", &profilePanelBox);
    // Must stay equal to the size given to MakeDialog just above, since the offsets below are
    // worked out from this one.
    constexpr Vector2 kProfile{900, 560};
    Image* big = MakeImage("Avatar", profilePanelBox, kAvatars[0], {200, 200}, PictureOffset(kProfile, 170, 250));
    ui.ReplaceableAvatar = big;
    // Centres fall at 370, 500, 630 and 760, with 20 between pictures 110 wide. `i` is captured by
    // value, so each button keeps its own index after the loop has ended.
    for (int i = 0; i < 4; ++i)
        MakeButton("AvatarButton", profilePanelBox, kAvatars[i], {110, 110},
                   PictureOffset(kProfile, 370 + 130 * i, 190), {}, nullptr, [m, i] { if (m) m->SelectAvatar(i); });
    MakeText("NameLabel", profilePanelBox, "Your name:", 32, {300, 44}, PictureOffset(kProfile, 520, 290), kDarkText,
             true);
    Image* field = MakeImage("NameField", profilePanelBox, "art/hud_pill", {480, 84}, PictureOffset(kProfile, 565, 350),
                             true);
    auto* input = field->gameObject().AddComponent<InputField>();
    input->placeholder = "Tap to type";
    input->characterLimit = 14;
    ui.inputName = input;
    // Calls CreateProfile and nothing else. Unlike the OK of the help dialog it does not hide the
    // panel itself, and it is not registered as a closing button.
    MakeWideButton("SaveButton", profilePanelBox, "art/button_green", "OK", PictureOffset(kProfile, 450, 470), nullptr,
                   [m] { if (m) m->CreateProfile(); });
    profilePanel->SetActive(false);
    ui.profilePanel = profilePanel;

    // Built without the percent text, so `loading.percent` is null and only the panel and the bar
    // are passed on.
    LoadingScreen loading = MakeLoadingScreen(canvas, false);
    ui.loadingPanel = loading.panel;
    ui.fillBar = loading.bar;
    // Escape and the phone's back key close the open dialog, or ask to leave.
    profilePanel->AddComponent<DialogBox>();
    // The back action opens the exit dialog and does not leave by itself; leaving takes the Yes
    // button there. The loading panel is handed over too, so it has to be built before this.
    auto* back = menu->gameObject().AddComponent<BackKey>();
    back->LoadingPanel = loading.panel;
    back->onBack = [exitRef] { if (exitRef) exitRef->SetActive(true); };

    motion::AddPopIn(panel, {&banner->gameObject()});
}

}  // namespace pz
