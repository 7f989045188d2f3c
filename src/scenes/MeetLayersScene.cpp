#include "scenes/MeetLayersScene.h"

#include <cmath>

#include "effects/ScalePingPong.h"
#include "frame/CoinsAdder.h"
#include "pizza/MaskManager.h"
#include "pizza/MeetLayers.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Physics2D.h"
#include "scenes/MotionPresets.h"
#include "scenes/PizzaSceneParts.h"
#include "scenes/SceneParts.h"
#include "scenes/StationParts.h"

namespace pz {

using namespace parts;
using namespace stations;

namespace {

const Vector3 kPizza = ScreenPoint(540, 390);  // the pizza on the topping board
constexpr float kPizzaSize = 400;
constexpr float kServed = 400;  // the served pizza's size on the table
constexpr int kBiteAreas = 10;

// Where the pieces of one topping lie on the pizza: spread on rings, each
// topping turned a little from the last so they do not sit on each other.
std::vector<Ref<Image>> Pieces(GameObject* parent, const char* name, const char* sprite, Vector2 size, int count,
                               float turn) {
    std::vector<Ref<Image>> out;
    for (int i = 0; i < count; ++i) {
        float ring = i % 2 ? 0.55f : 0.3f;
        float a = turn + float(i) * 6.2832f / float(count);
        Vector3 at = kPizza + Vector3{std::cos(a) * kPizzaSize * 0.5f * ring, std::sin(a) * kPizzaSize * 0.5f * ring};
        out.push_back(Picture(name + std::to_string(i + 1), parent, sprite, size, at, false));
    }
    return out;
}

// A world sprite of the serving table.
SpriteRenderer* Sprite2D(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 size,
                         int order, Vector3 at = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->localPosition = at;
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->size = size;
    sr->sortingOrder = order;
    return sr;
}

}  // namespace

void BuildMeetLayersScene() {
    MainCamera();
    MakeMusic();
    Ref<AudioSource> sfx = MakeSoundEffects();

    GameObject* station = GameObject::Create("Station");
    auto* meet = station->AddComponent<MeetLayers>();
    const PizzaKindArt& kind = PizzaKinds::Chosen("MeetLayers scene");

    // --- the serving table: world sprites, so the bites can cut the pizza
    GameObject* serve = GameObject::Create("ServePanel");
    meet->servePanel = serve;
    Sprite2D("Table", serve, "art/serving_table", Screen::size, -10);
    // The tray's own picture carries the kind's pizza at 0.54 of its width; a
    // plate over that one is what the bites in the served pizza show.
    SpriteRenderer* tray = Sprite2D("Tray", serve, kind.tray(), {kServed * 1.66f, kServed * 1.245f}, 1, {0, -20});
    Sprite2D("Plate", serve, "art/serving_plate", {kServed * 1.02f, kServed * 1.02f}, 2, {0, -20});
    SpriteRenderer* pizza = Sprite2D("Pizza", serve, kind.baked(), {kServed, kServed}, 3, {0, -20});
    pizza->maskInteraction = MaskInteraction::VisibleOutsideMask;
    meet->serTraySpriteR = tray;
    meet->serPizzaSpriteR = pizza;
    GameObject* bites = GameObject::Create("Bites", serve);
    bites->localPosition = {0, -12, 0};  // the hint hand on the lowest bite stays above the banner
    for (int i = 0; i < kBiteAreas; ++i) {
        float a = 1.5708f + float(i) * 6.2832f / kBiteAreas;
        GameObject* area = GameObject::Create("Bite" + std::to_string(i + 1), bites);
        area->localPosition = {std::cos(a) * kServed * 0.4f, std::sin(a) * kServed * 0.35f, 0};
        auto* mask = area->AddComponent<SpriteMask>();
        mask->sprite = "art/bite_mark";
        mask->size = {136, 136};
        area->AddComponent<BoxCollider2D>()->size = {110, 110};
        area->AddComponent<MaskManager>();
    }
    serve->SetActive(false);

    GameObject* canvas = MakeCanvas();

    // --- toppings
    GameObject* toppings = &MakeImage("ToppingPanel", canvas, "art/kitchen_station_background", Screen::size, {0, 0})->gameObject();
    meet->toppingPanel = toppings;
    MakeImage("Board", toppings, "art/wooden_board", {640, 440}, kPizza);
    meet->cutLayerImage = MakeImage("CutLayer", toppings, kind.cutShape(), {kPizzaSize, kPizzaSize}, kPizza);
    meet->sauseLayerImage = MakeImage("SauceLayer", toppings, kind.sauce(), {kPizzaSize, kPizzaSize}, kPizza);
    meet->cheezImage = Pieces(toppings, "Cheese", "art/topping_cheese", {70, 44}, 8, 0.2f);
    meet->oiliveImage = Pieces(toppings, "Olive", "art/topping_olive", {40, 40}, 6, 0.7f);
    meet->meatImage = Pieces(toppings, "Meat", "art/topping_meat", {52, 52}, 6, 1.2f);
    meet->capsicumImage = Pieces(toppings, "Capsicum", "art/topping_capsicum", {56, 36}, 6, 1.7f);
    MakeImage("ToppingTray", toppings, "art/topping_tray", {170, 620}, ScreenPoint(1150, 370));
    GameObject* scroller = GameObject::Create("Scroller", toppings);
    meet->scroller = scroller;
    const char* buttons[] = {"art/button_cheese", "art/button_olives", "art/button_meat", "art/button_capsicum"};
    const char* names[] = {"CheeseButton", "OlivesButton", "MeatButton", "CapsicumButton"};
    for (int i = 0; i < 4; ++i) {
        Button* b = MakeButton(names[i], scroller, buttons[i], {130, 130}, ScreenPoint(1150, 148 + 148 * float(i)), {}, sfx,
                               nullptr, "sounds/pop");
        // The station starts the first pulse and passes it on as each topping is done.
        b->gameObject().AddComponent<ScalePingPong>()->SetEnabled(false);
    }
    // High enough that the hint hand pointing at it stays clear of the ad banner along the bottom middle.
    Button* toOven = MakeButton("Next", toppings, "art/button_arrow", {200, 130}, ScreenPoint(968, 510), {}, sfx,
                                [] { if (MeetLayers* m = MeetLayers::Instance()) m->LoadOven(); }, "sounds/pop");
    toOven->gameObject().SetActive(false);
    meet->next = &toOven->gameObject();

    // --- the oven
    GameObject* oven = &MakeImage("OvenPanel", canvas, "art/kitchen_station_background", Screen::size, {0, 0}, true)->gameObject();
    meet->ovenPanel = oven;
    Image* open = MakeImage("OpenOven", oven, "art/oven_open", {600, 480}, ScreenPoint(600, 380));
    meet->openoven = &open->gameObject();
    // The pizza on the rack, seen from the front.
    meet->ovecutLayerImage = MakeImage("OvenCut", &open->gameObject(), kind.cutShape(), {300, 100}, {0, -55});
    meet->ovesauseLayerImage = MakeImage("OvenSauce", &open->gameObject(), kind.sauce(), {300, 100}, {0, -51});
    meet->closeoven = &Picture("ClosedOven", oven, "art/oven_closed", {600, 480}, ScreenPoint(600, 380), false)->gameObject();
    Button* close = MakeButton("CloseOven", oven, "art/button_oven_close", {130, 130}, ScreenPoint(1060, 420), {}, sfx,
                               [] { if (MeetLayers* m = MeetLayers::Instance()) m->closeOven(); }, "sounds/pop");
    Image* pointer = Picture("Intigator", oven, "art/hand_pointer", {100, 120}, ScreenPoint(1070, 540), false);
    motion::AddFloat(&pointer->gameObject(), {0, -20, 0}, 0.5f);
    meet->Intigator = &pointer->gameObject();
    Button* toServe = MakeButton("LoadServe", oven, "art/button_arrow", {200, 130}, ScreenPoint(1130, 630), {}, sfx,
                                 [] { if (MeetLayers* m = MeetLayers::Instance()) m->LoadServe(); }, "sounds/pop");
    toServe->gameObject().SetActive(false);
    meet->loadServe = &toServe->gameObject();
    oven->SetActive(false);

    // The invitation to eat, over the table.
    Text* eat = MakeText("TapToEat", canvas, "Tap the pizza to eat it!", 44, {800, 70}, ScreenPoint(640, 112), kDarkText, true);
    eat->gameObject().SetActive(false);
    meet->tapToEat = &eat->gameObject();

    // --- well done: the coins and the ways on
    Image* dim = MakeImage("LevelComplete", canvas, "art/ui_white", Screen::size, {0, 0}, true);
    dim->color = {0.23f, 0.14f, 0.1f, 0.5f};
    GameObject* done = &dim->gameObject();
    meet->levelCompletePanel = done;
    constexpr Vector2 kPanel{680, 460};
    Image* board = MakeImage("Panel", done, "art/panel_level_complete", kPanel, {0, 0});
    GameObject* p = &board->gameObject();
    MakeText("Heading", p, "Well Done!", 48, {420, 70}, PictureOffset(kPanel, 340, 51), kCream, true);
    meet->rewardInfo = MakeText("Reward", p, "You Got 300 Coins!", 44, {600, 70}, PictureOffset(kPanel, 340, 170),
                                kDarkText, true);
    Text* balance = MakeCoinCounter(p, PictureOffset(kPanel, 340, 262));
    auto* adder = p->AddComponent<CoinsAdder>();
    adder->coins = balance;
    adder->coinSound = MakeStepSound("CoinSfx", p, kCoinSound, 1);
    adder->coinSound->loop = true;
    Image* spinning = Picture("CoinsAnim", p, "art/coin", {72, 72}, PictureOffset(kPanel, 160, 262), false);
    motion::AddSpin(&spinning->gameObject(), 0.8f);
    adder->coinsAnim = &spinning->gameObject();
    meet->coinsAdder = adder;
    Button* home = MakeButton("Home", p, "art/button_home", {120, 120}, PictureOffset(kPanel, 240, 375), {}, sfx,
                              [] { if (MeetLayers* m = MeetLayers::Instance()) m->Home(); });
    MakeButton("Retry", p, "art/button_retry", {120, 120}, PictureOffset(kPanel, 440, 375), {}, sfx,
               [] { if (MeetLayers* m = MeetLayers::Instance()) m->Retry(); });
    done->SetActive(false);

    meet->cutLayer = PerKind(&PizzaKindArt::cutShape);
    meet->sauseLayer = PerKind(&PizzaKindArt::sauce);
    meet->pizza = PerKind(&PizzaKindArt::baked);
    meet->pizzaTray = PerKind(&PizzaKindArt::tray);
    meet->BiteSfx = MakeStepSound("BiteSfx", station, kBiteSound, 0.4f);
    meet->taskSfx = MakeStepSound("TaskSfx", station, kDoneSound, 1);
    meet->taskParticles = MakeSparkle(canvas, {0, 0});

    // One message: the oven and the table have their own pointers.
    GameTutorial* tutorial = MakeTutorial(canvas, {"Tap a topping to put it on!"});
    toOven->AddListener([t = Ref<GameTutorial>(tutorial)] { if (t) t->ShowInstruction(1); });
    LoadingScreenParts loading = MakeLoadingScreen(canvas, kind.baked());
    meet->LoadingPanel = loading.panel;
    meet->fillBar = loading.fill;

    HintHand* hint = MakeHintHand();
    for (int i = 0; i < 4; ++i) hint->cues.push_back({scroller->child(i), {}});
    hint->cues.push_back({meet->next, {}});
    hint->cues.push_back({&close->gameObject(), {}});
    hint->cues.push_back({meet->loadServe, {}});
    for (int i = 0; i < kBiteAreas; ++i) hint->cues.push_back({bites->child(i), {}});
    hint->cues.push_back({&home->gameObject(), {}});
    motion::AddPulse(&toOven->gameObject());
    motion::AddPulse(&close->gameObject());
    motion::AddPulse(&toServe->gameObject());
}

}  // namespace pz
