#include "scenes/MeetLayersScene.h"

#include <cmath>

#include "effects/ScalePingPong.h"
#include "frame/CoinsAdder.h"
#include "pizza/PizzaBites.h"
#include "pizza/ToppingCopy.h"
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

// The four toppings, in button order: their pieces lie on rings, each topping
// turned a little from the last so they do not sit on each other. Baked, the
// cheese melts golden; the rest come out of the oven as they went in.
struct ToppingKind {
    const char* name;
    const char* sprite;
    const char* baked;
    Vector2 size;
    int count;
    float turn;
};
const ToppingKind kToppings[] = {
    {"Cheese", "art/topping_cheese", "art/topping_cheese_melted", {70, 44}, 8, 0.2f},
    {"Olive", "art/topping_olive", "art/topping_olive", {40, 40}, 6, 0.7f},
    {"Meat", "art/topping_meat", "art/topping_meat", {52, 52}, 6, 1.2f},
    {"Capsicum", "art/topping_capsicum", "art/topping_capsicum", {48, 44}, 6, 1.7f},
};

// Where piece `i` of a topping lies, from the pizza's middle at full size.
Vector3 PieceOffset(const ToppingKind& t, int i) {
    float ring = i % 2 ? 0.55f : 0.3f;
    float a = t.turn + float(i) * 6.2832f / float(t.count);
    return {std::cos(a) * kPizzaSize * 0.5f * ring, std::sin(a) * kPizzaSize * 0.5f * ring, 0};
}

std::vector<Ref<Image>> Pieces(GameObject* parent, const ToppingKind& t) {
    std::vector<Ref<Image>> out;
    for (int i = 0; i < t.count; ++i)
        out.push_back(Picture(t.name + std::to_string(i + 1), parent, t.sprite, t.size, kPizza + PieceOffset(t, i), false));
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
    GameObject* crumbs = &Sprite2D("Crumbs", serve, "art/plate_crumbs", {kServed * 0.75f, kServed * 0.75f}, 3, {0, -20})->gameObject();
    crumbs->SetActive(false);
    meet->crumbs = crumbs;
    // The child's own pizza, baked: the cut dough, the sauce and each piece
    // where it was laid (the served pizza is as big as the one on the board).
    GameObject* served = GameObject::Create("Pizza", serve);
    served->localPosition = {0, -20, 0};
    meet->servedPizza = served;
    // Baked colours are pictures of their own: a tint on each of thirty
    // bitten pictures would cost more than a frame may.
    auto bitten = [](SpriteRenderer* sr) {
        sr->maskInteraction = MaskInteraction::VisibleOutsideMask;
        return sr;
    };
    SpriteRenderer* pizza = bitten(Sprite2D("Crust", served, kind.crust(), {kServed, kServed}, 3));
    bitten(Sprite2D("Sauce", served, kind.sauce(), {kServed, kServed}, 4));
    meet->serTraySpriteR = tray;
    meet->serPizzaSpriteR = pizza;
    auto* servedCopy = served->AddComponent<ToppingCopy>();
    for (const ToppingKind& t : kToppings)
        for (int i = 0; i < t.count; ++i) {
            SpriteRenderer* piece =
                bitten(Sprite2D(t.name + std::to_string(i + 1), served, t.baked, t.size, 5, PieceOffset(t, i)));
            piece->gameObject().SetActive(false);
            servedCopy->copies.push_back(&piece->gameObject());
        }
    meet->servedToppings = servedCopy;
    // One bite area over the whole pizza: a tap bites where it lands. Its
    // children mark where a script's or the autoplay's taps go, middle first.
    GameObject* bites = GameObject::Create("Bites", serve);
    bites->localPosition = {0, -20, 0};  // over the pizza: the hint hand points at its middle, above the banner
    bites->AddComponent<BoxCollider2D>()->size = {kServed, kServed};
    auto* eater = bites->AddComponent<PizzaBites>();
    eater->radius = kServed * 0.5f;
    meet->bites = eater;
    GameObject* marks = GameObject::Create("BiteMarks", serve);
    for (int i = 0; i < kBiteAreas; ++i) {
        GameObject* spot = GameObject::Create("Spot" + std::to_string(i + 1), bites);
        float a = 1.5708f + float(i - 1) * 6.2832f / float(kBiteAreas - 1);
        float r = i == 0 ? 0 : kServed * (i % 2 ? 0.3f : 0.36f);
        spot->localPosition = {std::cos(a) * r, std::sin(a) * r, 0};
        GameObject* mark = GameObject::Create("Bite" + std::to_string(i + 1), marks);
        auto* mask = mark->AddComponent<SpriteMask>();
        mask->sprite = "art/bite_mark";
        mask->size = {150, 150};
        eater->marks.push_back(mask);
    }
    serve->SetActive(false);

    GameObject* canvas = MakeCanvas();

    // --- toppings
    GameObject* toppings = &MakeImage("ToppingPanel", canvas, "art/kitchen_station_background", Screen::size, {0, 0})->gameObject();
    meet->toppingPanel = toppings;
    MakeImage("Board", toppings, "art/wooden_board", {640, 440}, kPizza);
    meet->cutLayerImage = MakeImage("CutLayer", toppings, kind.cutShape(), {kPizzaSize, kPizzaSize}, kPizza);
    meet->sauseLayerImage = MakeImage("SauceLayer", toppings, kind.sauce(), {kPizzaSize, kPizzaSize}, kPizza);
    meet->cheezImage = Pieces(toppings, kToppings[0]);
    meet->oiliveImage = Pieces(toppings, kToppings[1]);
    meet->meatImage = Pieces(toppings, kToppings[2]);
    meet->capsicumImage = Pieces(toppings, kToppings[3]);
    for (auto* list : {&meet->cheezImage, &meet->oiliveImage, &meet->meatImage, &meet->capsicumImage})
        for (const Ref<Image>& piece : *list) servedCopy->laid.push_back(&piece->gameObject());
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
    // The child's toppings on it, squashed the same way; baked once the door is shut.
    constexpr float kRackX = 300 / kPizzaSize, kRackY = 100 / kPizzaSize;
    auto toppingsOnRack = [&](const char* name, GameObject* parent, Vector3 at, bool baked) {
        GameObject* onRack = GameObject::Create(name, parent);
        onRack->localPosition = at;
        auto* copy = onRack->AddComponent<ToppingCopy>();
        copy->laid = servedCopy->laid;
        for (const ToppingKind& t : kToppings)
            for (int i = 0; i < t.count; ++i) {
                Vector3 piece = PieceOffset(t, i);
                Image* image = Picture(t.name + std::to_string(i + 1), onRack, baked ? t.baked : t.sprite,
                                       {t.size.x * kRackX, t.size.y * kRackY * 1.6f},
                                       {piece.x * kRackX, piece.y * kRackY, 0}, false);
                copy->copies.push_back(&image->gameObject());
            }
        return copy;
    };
    meet->ovenToppings = toppingsOnRack("OvenToppings", &open->gameObject(), {0, -51, 0}, false);
    constexpr Vector2 kOven{600, 480};
    Image* shut = Picture("ClosedOven", oven, "art/oven_closed", kOven, ScreenPoint(600, 380), false);
    meet->closeoven = &shut->gameObject();
    // Through the glass (x 90-510, y 110-360 of the picture): the child's own
    // pizza baking, in its baked colours, in the oven's glow.
    MakeImage("BakingCrust", &shut->gameObject(), kind.crust(), {300, 100}, PictureOffset(kOven, 300, 274));
    MakeImage("BakingSauce", &shut->gameObject(), kind.sauce(), {300, 100}, PictureOffset(kOven, 300, 270));
    meet->bakingToppings = toppingsOnRack("BakingToppings", &shut->gameObject(), PictureOffset(kOven, 300, 270), true);
    Image* glow = MakeImage("Glow", &shut->gameObject(), "art/ui_white", {400, 230}, PictureOffset(kOven, 300, 235));
    glow->color = {1, 0.62f, 0.2f, 0.3f};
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
    // The served crust is the kind's own cut shape, baked.
    meet->pizza = PerKind(&PizzaKindArt::crust);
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
    MakeHomeWay(canvas, sfx, loading, kind.baked(), [m = Ref<MeetLayers>(meet)] {
        return m ? m->BackStep() : PizzaHome::Step{MeetLayers::kHomeScene, {}, false};
    });

    HintHand* hint = MakeHintHand();
    for (int i = 0; i < 4; ++i) hint->cues.push_back({scroller->child(i), {}});
    hint->cues.push_back({meet->next, {}});
    hint->cues.push_back({&close->gameObject(), {}});
    hint->cues.push_back({meet->loadServe, {}});
    hint->cues.push_back({bites, {}});
    hint->cues.push_back({&home->gameObject(), {}});
    motion::AddPulse(&toOven->gameObject());
    motion::AddPulse(&close->gameObject());
    motion::AddPulse(&toServe->gameObject());
}

}  // namespace pz
