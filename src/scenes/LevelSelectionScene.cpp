/*
 * Builds the screen where the player picks a level: a paged grid of normal levels, a grid of
 * special levels with coin prices, side buttons, an unlock dialog and a loading screen. The code
 * makes the parts, stores them in the fields of a Vorn_LevelSelection controller and sends the
 * taps to its methods. Turning pages is the exception, done by a function shared between the two
 * arrows. The controller finds some parts by their place among the children, so the order in which
 * they are made matters.
 */
#include "scenes/LevelSelectionScene.h"

#include <functional>
#include <memory>

#include "frame/BackKey.h"
#include "frame/DialogBox.h"
#include "frame/Vorn_LevelSelection.h"
#include "platform/core/Scene.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GridLayout.h"
#include "scenes/FrameParts.h"
#include "scenes/MotionPresets.h"
#include "scenes/SceneParts.h"
#include "scenes/GrownUpParts.h"

namespace pz {

using namespace parts;
using namespace frame_parts;

namespace {

constexpr Vector2 kCard{130, 130};
constexpr Vector2 kSpecialCard{150, 150};
// Special levels cost more the further they are.
constexpr int kSpecialPrices[kSpecialLevels] = {0, 200, 400, 600, 800, 1000};

// Sets the shape of the grid but places nothing: the caller adds the cards first and then calls
// Arrange().
GridLayout* Grid(const std::string& name, GameObject* parent, Vector3 at, int columns, Vector2 cell, Vector2 gap) {
    GameObject* go = GameObject::Create(name, parent);
    go->localPosition = at;
    auto* grid = go->AddComponent<GridLayout>();
    grid->columns = columns;
    grid->cellSize = cell;
    grid->spacing = gap;
    return grid;
}

}  // namespace

// The controller is made before the canvas so that the button handlers can capture a Ref to it;
// its ui fields are then filled in as each part is built.
void BuildLevelSelectionScene() {
    MainCamera();
    MakeMusic();
    Ref<AudioSource> sfx = MakeSoundEffects("Sfx", kClickSound);

    auto* sel = GameObject::Create("LevelSelection")->AddComponent<Vorn_LevelSelection>();
    // Handlers capture this Ref and test it before each call, so a tap that comes after the
    // controller is gone does nothing.
    Ref<Vorn_LevelSelection> ls(sel);
    sel->PreviousScene = Scenes::MyPlayerSelection;
    sel->NextScene = Scenes::MyGamePlay;
    sel->LoadingSequence = false;
    sel->soundProps.defaultBtnSFX = sfx;
    sel->soundProps.nextBtnSFX = MakeSoundEffects("NextSfx", "sounds/whoosh");
    sel->soundProps.backBtnSFX = MakeSoundEffects("BackSfx", "sounds/whoosh");
    sel->soundProps.selectionBtnSFX = MakeSoundEffects("SelectSfx", "sounds/pop");
    sel->soundProps.buyingBtnSFX = MakeSoundEffects("BuySfx", "sounds/coin");
    LevelSelectionUI& ui = sel->levelSelectionUI;
    ui.defaultImage = Sprite("art/level_card_open");
    ui.lockedImage = Sprite("art/level_card_locked");

    GameObject* canvas = MakeCanvas();
    MakeImage("Background", canvas, "art/frame_background", Screen::size, {0, 0});
    constexpr Vector2 kBanner{640, 140};
    Image* banner = MakeImage("TitleBanner", canvas, "art/title_banner", kBanner, ScreenPoint(640, 90));
    MakeText("Title", &banner->gameObject(), "Pick a level", 56, {480, 80}, PictureOffset(kBanner, 320, 52), kCream,
             true);
    MakeIconButton("BackButton", canvas, "art/icon_back", ScreenPoint(90, 90), nullptr, [ls] { if (ls) ls->BackBtn(); });
    ui.totalCoins = MakeCoinCounter(canvas, ScreenPoint(1130, 80));

    // Normal levels: two pages of ten big cards, left of the side buttons.
    GridLayout* normal = Grid("NormalLevels", canvas, ScreenPoint(545, 360), 5, kCard, {22, 22});
    // Ten cards in five columns make two rows a page, 5 * 130 + 4 * 22 = 738 wide.
    normal->pageSize = 10;
    for (int i = 0; i < kNormalLevels; ++i) {
        Button* card = MakeButton("Card", &normal->gameObject(), "art/level_card_open", kCard, {0, 0}, {}, nullptr, nullptr);
        MakeText("Number", &card->gameObject(), std::to_string(i + 1), 52, {100, 70}, {0, 4, 0}, kDarkText, true);
        // Only the card is handed over, with no level number, so the order of the list has to
        // match the numbers on the cards: entry 0 is the card marked 1.
        sel->normalLevelProps.push_back({card});
    }
    normal->Arrange();
    // The page row under the grid.
    GameObject* pages = GameObject::Create("Pages", canvas);
    pages->localPosition = ScreenPoint(545, 578);
    Text* pageLabel = MakeText("Page", pages, "", 36, {160, 56}, {0, 0, 0}, kCream, true);
    Ref<GridLayout> gridRef(normal);
    Ref<Text> pageRef(pageLabel);
    Ref<GameObject> prevRef, nextRef;
    // The arrows need this function, and the function needs Refs to the arrows. An empty one is
    // therefore shared by pointer and filled in once both buttons exist; that must happen before a
    // tap, since calling an empty std::function throws.
    auto showPage = std::make_shared<std::function<void(int)>>();
    Button* prev = MakeIconButton("PrevPage", pages, "art/icon_arrow_left", {-150, 0, 0}, sfx,
                                  [gridRef, showPage] { if (gridRef) (*showPage)(gridRef->page() - 1); }, "", 96);
    Button* next = MakeIconButton("NextPage", pages, "art/icon_arrow_right", {150, 0, 0}, sfx,
                                  [gridRef, showPage] { if (gridRef) (*showPage)(gridRef->page() + 1); }, "", 96);
    // Set before the lambda below copies them. Copied earlier, they would stay null and the arrows
    // would never be hidden at either end.
    prevRef = &prev->gameObject();
    nextRef = &next->gameObject();
    *showPage = [gridRef, pageRef, prevRef, nextRef](int p) {
        if (!gridRef) return;
        gridRef->ShowPage(p);
        // The page is read back from the grid, so the label and arrows follow the page it really
        // shows, not the one asked for.
        int page = gridRef->page(), count = gridRef->pageCount();
        if (pageRef) pageRef->text = std::to_string(page + 1) + " / " + std::to_string(count);
        // On the first of two pages, page is 0 and count is 2: the label reads "1 / 2", the left
        // arrow is hidden and the right one shows, as 0 + 1 < 2.
        if (prevRef) prevRef->SetActive(page > 0);
        if (nextRef) nextRef->SetActive(page + 1 < count);
    };
    (*showPage)(0);
    ui.normalLevelPanel = &normal->gameObject();
    Ref<GameObject> pagesRef(pages);

    // Special levels: a star on each; a locked one carries its price as an offer.
    GridLayout* special = Grid("SpecialLevels", canvas, ScreenPoint(545, 395), 3, kSpecialCard, {60, 40});
    // Said when a later locked card is tapped: the cards open in order. Above
    // the grid, clear of the banner's strip along the bottom.
    ui.openNextFirst = MakeText("OpenNextFirst", canvas, "", 36, {760, 56}, ScreenPoint(545, 192), kDarkText, true);
    ui.openNextFirst->SetEnabled(false);
    for (int i = 0; i < kSpecialLevels; ++i) {
        // The controller wires the card's tap: an open card plays its level.
        Button* card = MakeButton("Card", &special->gameObject(), "art/level_card_open", kSpecialCard, {0, 0}, {},
                                  sfx, nullptr);
        // The overlay comes first: the controller finds it as the first child.
        // It shows nothing itself (the locked face has the lock); it carries the
        // price tag, and a tap on a locked card lands on it.
        Button* lock = MakeButton("Lock", &card->gameObject(), "", kSpecialCard, {0, 0}, {}, sfx,
                                  [ls, i] { if (ls) ls->UnlockBtn(i); });
        // Made clear but left enabled, because this image is what catches the tap.
        lock->GetComponent<Image>()->color = Color::clear();
        GameObject* overlay = &lock->gameObject();
        // As a child of the overlay the tag is hidden along with it. It takes its own taps, so it
        // calls the same UnlockBtn(i). Its box reaches 66 + 48 = 114 below the card's middle, 39
        // past the card's edge, which just fits the 40 between rows.
        Button* tag = MakeButton("CoinTag", overlay, "art/coin_tag", {150, 96}, {0, -66, 0}, {}, sfx,
                                 [ls, i] { if (ls) ls->UnlockBtn(i); });
        tag->GetComponent<Image>()->preserveAspect = true;
        MakeText("Price", &tag->gameObject(), std::to_string(kSpecialPrices[i]), 30, {90, 44},
                 PictureOffset({150, 56}, 100, 28), kCream, true);
        MakeImage("Star", &card->gameObject(), "art/star_small", {56, 56}, {50, 50, 0});
        MakeText("Number", &card->gameObject(), std::to_string(i + 1), 40, {60, 56}, {-42, 44, 0}, kDarkText, true);
        SpecialLevelProperties props;
        props.gamelLevel = card;
        // The first special level is handed over open and the rest locked, so its price of 0 is
        // never an offer at the start.
        props.isLocked = i > 0;
        props.unlockType = SpecialLevelProperties::UnlockType::withCoins;
        // Taken from the same table entry as the text on the tag, so the two prices can't drift
        // apart.
        props.unlockCoins = kSpecialPrices[i];
        sel->specialLevelProps.push_back(props);
    }
    special->Arrange();
    // The normal grid is the one shown first; this one covers much of the same area.
    special->gameObject().SetActive(false);
    ui.specialLevelPanel = &special->gameObject();

    // The side column: the tab to the other grid, unlock-all and play.
    // The page row belongs to the normal grid's tab.
    ui.eventsBtn = &MakeWideButton("SpecialTab", canvas, "art/button_blue", "Stars", ScreenPoint(1110, 250), nullptr,
                                   [ls, pagesRef] {
                                       // The controller is given the grids but not the page row,
                                       // so each tab switches the row itself.
                                       if (ls) ls->SpecialEvents();
                                       if (pagesRef) pagesRef->SetActive(false);
                                   }, {260, 100})->gameObject();
    ui.levelsBtn = &MakeWideButton("LevelsTab", canvas, "art/button_blue", "Levels", ScreenPoint(1110, 250), nullptr,
                                   [ls, pagesRef] {
                                       if (ls) ls->NormalLevels();
                                       if (pagesRef) pagesRef->SetActive(true);
                                   }, {260, 100})->gameObject();
    // Both tabs sit at the same point, so one has to be hidden. The normal levels are showing, so
    // the tab that leads to them starts out hidden.
    ui.levelsBtn->SetActive(false);
    // An open lock and "All", as on the chef choice; a grown-up says yes first.
    ui.unlockAllLevelsBtn = &MakeIconButton("UnlockAllButton", canvas, "art/icon_unlock_all", ScreenPoint(1110, 380),
                                            nullptr,
                                            [ls] {
                                                // The unlock runs from the inner callback, after the
                                                // grown-up gate. The Ref is tested again there
                                                // because the scene may have gone while the gate was
                                                // open.
                                                AskGrownUpToBuy("Open all the levels", "art/offer_levels",
                                                                "All the levels are open!", [ls] {
                                                                    if (ls) ls->UnlockAllLevels();
                                                                });
                                            }, "All", 96)
                                 ->gameObject();
    Button* play = MakeWideButton("PlayButton", canvas, "art/button_green", "Play", ScreenPoint(1110, 530), nullptr,
                                  [ls] { if (ls) ls->PlayLevel(); }, {260, 120});
    motion::AddPulse(&play->gameObject());

    // The unlock panel: content box, then the coin option (its second child)
    // with the price as the option's first child.
    GameObject* unlockPanel = nullptr;
    // MakeDialog returns the whole dialog, which is shown and hidden, and gives back through
    // unlockPanel the box that the parts below are added to.
    GameObject* unlock = MakeDialog("UnlockPanel", canvas, {720, 460}, "Open a special level?", &unlockPanel);
    Button* option = MakeButton("CoinOption", unlockPanel, "art/button_green", {300, 110},
                                PictureOffset({720, 460}, 220, 330), {}, nullptr,
                                [ls] { if (ls) ls->PurchaseWithCoins(); });
    // Added before the coin picture to stay the option's first child; swapping the two would break
    // the controller's lookup.
    MakeText("Price", &option->gameObject(), "0", 40, {160, 60}, {30, 4, 0}, "#ffffff", true);
    MakeImage("Coin", &option->gameObject(), "art/coin", {60, 60}, {-90, 4, 0});
    Button* cancel = MakeWideButton("CancelButton", unlockPanel, "art/button_red", "Not now",
                                    PictureOffset({720, 460}, 520, 330), nullptr, [ls] { if (ls) ls->CancleBtn(); },
                                    {260, 110});
    unlock->AddComponent<DialogBox>()->closeButton = cancel;
    MakeText("Words", unlockPanel, "Open it with your coins!", 34, {620, 50}, PictureOffset({720, 460}, 360, 170),
             kDarkText, true);
    ui.notEnoughCoins = MakeText("NotEnough", unlockPanel, "Not enough coins yet!", 32, {600, 48},
                                 PictureOffset({720, 460}, 360, 235), "#e4473b", true);
    ui.notEnoughCoins->SetEnabled(false);
    // The controller gets the outer dialog rather than its content box, so showing or hiding it
    // takes every part along.
    unlock->SetActive(false);
    ui.unlockPanel = unlock;

    LoadingScreen loading = MakeLoadingScreen(canvas);
    ui.loadingPanel = loading.panel;
    ui.barFill = loading.bar;
    ui.loadProgressText = loading.percent;
    // Escape and the phone's back key: the open panel, or back to the chefs.
    auto* back = GameObject::Create("BackKey")->AddComponent<BackKey>();
    back->LoadingPanel = loading.panel;
    // Goes through the same BackBtn() as the button on screen, so both ways back behave alike and
    // the controller decides what to close or leave.
    back->onBack = [ls] { if (ls) ls->BackBtn(); };

    motion::AddPopIn(canvas, {&banner->gameObject()});
}

}  // namespace pz
