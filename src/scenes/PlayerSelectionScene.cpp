/*
 * Builds the screen where a child picks a chef, and leaves the running of it to
 * Vorn_PlayerSelection. That component is made first, and the rest of the function fills its
 * fields: the scenes to go to, the sounds, the chef records and the pictures, texts and buttons it
 * works on. Presses and the back key return to it through a Ref that is tested first. The figures
 * stand in the scene, the controls lie on one canvas, and the popup and loading screen on a second
 * one above.
 */
#include "scenes/PlayerSelectionScene.h"

#include "frame/BackKey.h"
#include "frame/DialogBox.h"
#include "frame/Vorn_PlayerSelection.h"
#include "platform/core/Scene.h"
#include "scenes/FrameParts.h"
#include "scenes/MotionPresets.h"
#include "scenes/SceneParts.h"
#include "scenes/GrownUpParts.h"
#include "state/Helper.h"

namespace pz {

using namespace parts;
using namespace frame_parts;

namespace {

struct Chef {
    const char* name;
    int health, damage, range;
    bool locked;
    int price;
};
// The row number ties a chef to the coat at the same place in kChefCoats, so the two lists must
// keep the same order and length. A fifth row without a fifth coat would read past the end of the
// coats.
constexpr Chef kChefs[] = {
    {"Tomato Tom", 70, 50, 40, false, 0},
    {"Basil Bea", 55, 75, 50, true, 300},
    {"Sky Sam", 45, 55, 90, true, 600},
    {"Cheesy Chloe", 90, 85, 70, true, 1000},
};

// A stat row: its picture, its word and its bar.
Image* StatBar(const std::string& name, GameObject* parent, const char* picture, const char* word, float y) {
    MakeImage(name + "Picture", parent, picture, {56, 56}, ScreenPoint(780, y));
    MakeText(name + "Word", parent, word, 30, {130, 44}, ScreenPoint(880, y), kDarkText, true);
    Image* back = MakeImage(name + "Bar", parent, "art/bar_back", {300, 44}, ScreenPoint(1095, y));
    // The fill is 5 px smaller than the bar on each side, since 300 - 290 and 44 - 34 are both 10.
    Image* fill = MakeImage("Fill", &back->gameObject(), "art/bar_fill", {290, 34}, {0, 0});
    fill->type = Image::Type::Filled;
    return fill;
}

}  // namespace

void BuildPlayerSelectionScene() {
    MainCamera();
    MakeMusic();
    MakeSceneBackground("art/frame_background");
    Ref<AudioSource> sfx = MakeSoundEffects("Sfx", kClickSound);

    auto* sel = GameObject::Create("PlayerSelection")->AddComponent<Vorn_PlayerSelection>();
    Ref<Vorn_PlayerSelection> ps(sel);
    sel->PreviousScene = Scenes::MyMainMenu;
    sel->NextScene = Scenes::MyLevelSelection;
    // The buttons below are made with a null sound; these sources go to the component instead, one
    // for each kind of action.
    sel->soundProps.defaultBtnSFX = sfx;
    sel->soundProps.nextBtnSFX = MakeSoundEffects("NextSfx", "sounds/whoosh");
    sel->soundProps.backBtnSFX = MakeSoundEffects("BackSfx", "sounds/whoosh");
    sel->soundProps.selectionBtnSFX = MakeSoundEffects("SelectSfx", "sounds/pop");
    sel->soundProps.purchasingSFX = MakeSoundEffects("BuySfx", "sounds/coin");
    for (const char* a : {"art/avatar_1", "art/avatar_2", "art/avatar_3", "art/avatar_4"}) sel->playerAvatars.push_back(Sprite(a));

    // The chefs stand in the scene, left of the stats; each wears its own coat.
    for (size_t i = 0; i < std::size(kChefs); ++i) {
        const Chef& c = kChefs[i];
        // All four figures share one spot, so they overlap if more than one is active; the record
        // keeps the figure so that the component can reach it. Names count from 1: index 0 gives
        // Chef1.
        GameObject* figure = MakeChef("Chef" + std::to_string(i + 1), kChefCoats[i], ScreenPoint(400, 392), 1.0f,
                                      c.name);
        Helper::SetTextures(figure, Texture(kChefCoats[i]));
        PlayerProperties p;
        p.playerName = c.name;
        p.playerHealth = c.health;
        p.playerDamage = c.damage;
        p.playerRange = c.range;
        p.playerObject = figure;
        p.isLocked = c.locked;
        // Follows from `locked`: Tomato Tom gets `none` with a price of 0, Basil Bea `withCoins`
        // with 300.
        p.unlockType = c.locked ? PlayerProperties::UnlockType::withCoins : PlayerProperties::UnlockType::none;
        p.unlockCoins = c.price;
        sel->playerProps.push_back(p);
    }

    GameObject* canvas = MakeCanvas();
    PlayerSelectionUI& ui = sel->uIElements;
    constexpr Vector2 kBanner{640, 140};
    Image* banner = MakeImage("TitleBanner", canvas, "art/title_banner", kBanner, ScreenPoint(640, 90));
    MakeText("Title", &banner->gameObject(), "Pick your chef", 56, {480, 80}, PictureOffset(kBanner, 320, 52), kCream,
             true);

    MakeIconButton("BackButton", canvas, "art/icon_back", ScreenPoint(90, 90), nullptr, [ps] { if (ps) ps->BackBtn(); });
    ui.profileImg = MakeImage("Avatar", canvas, "art/avatar_1", {100, 100}, ScreenPoint(90, 215));
    ui.profileName = MakeText("ProfileName", canvas, "", 28, {176, 40}, ScreenPoint(90, 285), kDarkText, true);
    ui.totalCoins = MakeCoinCounter(canvas, ScreenPoint(1130, 80));

    // The arrows stand at x 190 and 610, each 210 px from the chefs at x 400.
    ui.leftBtn = &MakeIconButton("LeftButton", canvas, "art/icon_arrow_left", ScreenPoint(190, 400), nullptr,
                                 [ps] { if (ps) ps->LeftSelectionBtn(); })->gameObject();
    ui.rightBtn = &MakeIconButton("RightButton", canvas, "art/icon_arrow_right", ScreenPoint(610, 400), nullptr,
                                  [ps] { if (ps) ps->RightSeletionBtn(); })->gameObject();

    // The stats card.
    MakeImage("StatsCard", canvas, "art/panel_cream", {520, 260}, ScreenPoint(990, 300));
    sel->playerStats.healthFill = StatBar("Health", canvas, "art/stat_heart", "Heart", 225);
    sel->playerStats.damageFill = StatBar("Power", canvas, "art/stat_power", "Strong", 300);
    sel->playerStats.rangeFill = StatBar("Reach", canvas, "art/stat_reach", "Far", 375);

    // Play and Buy lie on the same spot, so just one of them should be showing at a time.
    ui.nextBtn = MakeWideButton("NextButton", canvas, "art/button_green", "Play", ScreenPoint(990, 520), nullptr,
                                [ps] { if (ps) ps->PlayLevel(); });
    motion::AddPulse(&ui.nextBtn->gameObject());
    ui.buyBtn = MakeWideButton("BuyButton", canvas, "art/button_yellow", "Buy", ScreenPoint(990, 520), nullptr,
                               [ps] { if (ps) ps->BuyBtn(); });
    // The price tag over the buy button.
    ui.buyingCoinSlot = MakeImage("PriceTag", canvas, "art/coin_tag", {200, 72}, ScreenPoint(990, 440));
    MakeText("Price", &ui.buyingCoinSlot->gameObject(), "0", 36, {120, 56}, PictureOffset({200, 72}, 125, 36), kCream,
             true);
    ui.unlockAllPlayersBtn = &MakeIconButton("UnlockAllButton", canvas, "art/icon_unlock_all", ScreenPoint(1200, 520),
                                             nullptr,
                                             [ps] {
                                                 // The purchase waits until the grown-up question
                                                 // calls back, so the inner callback keeps its own
                                                 // Ref and tests it again at that moment.
                                                 AskGrownUpToBuy("Open all the chefs", "art/icon_unlock_all",
                                                                 "All the chefs are yours!", [ps] {
                                                                     if (ps) ps->UnlockAllPlayers();
                                                                 });
                                             }, "All", 96)
                                  ->gameObject();

    // The buying popup and the loading screen, over the chefs' name tags.
    GameObject* dialogs = MakeCanvas(5);
    dialogs->name = "Dialogs";
    GameObject* popupPanel = nullptr;
    // MakeDialog returns the whole popup and sets popupPanel to the panel on it: contents go on
    // the panel, while showing and hiding act on the popup.
    GameObject* popup = MakeDialog("BuyingPopup", dialogs, {720, 460}, "Buy this chef?", &popupPanel);
    Image* price = MakeImage("Price", popupPanel, "art/coin_tag", {240, 84}, PictureOffset({720, 460}, 360, 190));
    ui.requiredCoins = MakeText("Amount", &price->gameObject(), "0", 40, {150, 60}, PictureOffset({240, 84}, 150, 42),
                                kCream, true);
    ui.notEnoughCoins = MakeText("NotEnough", popupPanel, "Not enough coins yet!", 32, {600, 48},
                                 PictureOffset({720, 460}, 360, 265), "#e4473b", true);
    // Only the text component is switched off, so code that shows the message has to enable the
    // component, not activate the object.
    ui.notEnoughCoins->SetEnabled(false);
    // This button calls BuyWithCoins, while the one of the same name under the price tag calls
    // BuyBtn. The two 260 px buttons here, centred at 200 and 520, leave a gap of 60 px in the
    // middle.
    MakeWideButton("BuyButton", popupPanel, "art/button_green", "Buy", PictureOffset({720, 460}, 200, 370), nullptr,
                   [ps] { if (ps) ps->BuyWithCoins(); }, {260, 110});
    Button* cancel = MakeWideButton("CancelButton", popupPanel, "art/button_red", "Not now",
                                    PictureOffset({720, 460}, 520, 370), nullptr, [ps] { if (ps) ps->CancelPopup(); },
                                    {260, 110});
    // "Not now" doubles as the popup's close button, so closing it that way goes through
    // CancelPopup.
    popup->AddComponent<DialogBox>()->closeButton = cancel;
    popup->SetActive(false);
    ui.buyingPopup = popup;

    LoadingScreen loading = MakeLoadingScreen(dialogs);
    ui.loadingPanel = loading.panel;
    ui.loadingFillBar = loading.bar;
    ui.loadProgressText = loading.percent;
    // Escape and the phone's back key: the open popup, or back to the menu.
    auto* back = sel->gameObject().AddComponent<BackKey>();
    back->LoadingPanel = loading.panel;
    back->onBack = [ps] { if (ps) ps->BackBtn(); };

    motion::AddPopIn(canvas, {&banner->gameObject()});
}

}  // namespace pz
