#include "scenes/ProductSelectionScene.h"

#include "effects/ScalePingPong.h"
#include "frame/GameTutorial.h"
#include "pizza/HintHand.h"
#include "platform/ads/BannerArea.h"
#include "pizza/Drag.h"
#include "pizza/HintHand.h"
#include "pizza/Item.h"
#include "pizza/PizzaKinds.h"
#include "pizza/PizzaTags.h"
#include "pizza/ProductSelectionManager.h"
#include "platform/scene/Animation.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/Rendering.h"
#include "scenes/MotionPresets.h"
#include "scenes/PizzaSceneParts.h"
#include "scenes/SceneParts.h"
#include "scenes/StationParts.h"

namespace pz {

using namespace parts;

namespace {

// Screen pixels (origin top left, y down) to shop units, and lengths.
Vector3 U(float px, float py) {
    return {(px - 640) / kShopPixelsPerUnit, (360 - py) / kShopPixelsPerUnit, 0};
}
float L(float px) { return px / kShopPixelsPerUnit; }

// Drawing orders, back to front.
constexpr int kWallOrder = -100, kBasketBackOrder = 1, kScannerOrder = 2, kBoughtOrder = 4, kShelfOrder = 5,
              kBagOrder = 6, kBasketFrontOrder = 8, kLaserOrder = 9, kHeldOrder = 50;

SpriteRenderer* Picture(GameObject* go, const std::string& sprite, Vector2 pixels, int order) {
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->size = {L(pixels.x), L(pixels.y)};
    sr->sortingOrder = order;
    return sr;
}

struct Product {
    const char* name;
    const char* sprite;
    ItemType type;
};
constexpr Product kGroceries[] = {
    {"Flour", "art/flour_bag", ItemType::Grocery},
    {"Oil", "art/oil_bottle", ItemType::Grocery},
    {"Soda", "art/soda_box", ItemType::Grocery},
    {"Cheese", "art/cheese_block", ItemType::Grocery},
};
constexpr Product kVegetables[] = {
    {"Tomato", "art/tomato", ItemType::Vegetable},     {"Onion", "art/onion", ItemType::Vegetable},
    {"Pepper", "art/bell_pepper", ItemType::Vegetable}, {"Mushroom", "art/mushroom", ItemType::Vegetable},
    {"Olives", "art/olives", ItemType::Vegetable},     {"Basil", "art/basil", ItemType::Vegetable},
};

constexpr float kShelfItem = 110;  // px: a touch target a child can hit

GameObject* MakeShelfItem(GameObject* shelf, const Product& p, int index, Vector3 at, Ref<AudioSource> whoosh) {
    GameObject* go = GameObject::Create(p.name, shelf);
    go->localPosition = at;
    Picture(go, p.sprite, {kShelfItem, kShelfItem}, kShelfOrder);
    go->AddComponent<BoxCollider2D>()->size = {L(kShelfItem), L(kShelfItem)};
    auto* item = go->AddComponent<Item>();
    item->itemType = p.type;
    item->itemIndex = index;
    auto* drag = go->AddComponent<Drag>();
    drag->downSortingOrder = kHeldOrder;
    drag->upSortinggOrder = kShelfOrder;
    drag->MouseDownSFX = whoosh;
    // Everything on the shelves may be taken: each breathes, a little out of step.
    auto* pulse = go->AddComponent<ScalePingPong>();
    pulse->MoveSpeed = 0.4f;
    pulse->canWait = true;
    pulse->waitTime = 0.6f + 0.13f * float(index % 5);
    return go;
}

// The bought counterpart, waiting in the basket until its shelf item arrives.
GameObject* MakeBought(GameObject* parent, const Product& p, Vector3 at) {
    GameObject* go = GameObject::Create(p.name, parent);
    go->localPosition = at;
    Picture(go, p.sprite, {80, 80}, kBoughtOrder);
    go->AddComponent<BoxCollider2D>()->size = {L(80), L(80)};
    go->SetActive(false);
    return go;
}

// The scanner's red line sweeps once over the item at the counter.
AnimationClip ScanClip() {
    AnimationClip clip;
    clip.name = pizza_states::kBarCodeMachine;
    clip.length = 1;
    AnimationTrack on{"Laser", AnimationTrack::Property::Active, {{0, {1, 0, 0}, {}}, {0.95f, {0, 0, 0}, {}}}};
    AnimationTrack sweep{"Laser", AnimationTrack::Property::Position,
                         {{0, {0, L(150), 0}, {}}, {0.5f, {0, L(70), 0}, {}}, {0.95f, {0, L(150), 0}, {}}}};
    clip.tracks = {on, sweep};
    return clip;
}

// The list on the wall counts what is in the basket.
class ShopList : public Component {
public:
    Ref<Text> groceries, vegetables;
    void Update() override {
        ProductSelectionManager* shop = ProductSelectionManager::Instance();
        if (!shop) return;
        Write(groceries, "Groceries", shop->groceryCount(), ProductSelectionManager::kGroceryQuota);
        Write(vegetables, "Veggies", shop->vegetableCount(), ProductSelectionManager::kVegetableQuota);
    }

private:
    static void Write(const Ref<Text>& t, const char* what, int have, int want) {
        if (!t) return;
        std::string text = std::string(what) + " " + std::to_string(std::min(have, want)) + "/" + std::to_string(want);
        if (have >= want) text = "<color=#2e7d32>" + text + "</color>";
        if (t->text != text) t->text = text;
    }
};

// The tips follow the shop's steps.
class ShopTips : public Component {
public:
    Ref<GameTutorial> tutorial;
    void Update() override {
        ProductSelectionManager* shop = ProductSelectionManager::Instance();
        if (!shop) return;
        if (step_ == 0 && shop->basketFull()) Report(1);
        if (step_ == 2 && shop->checkedOut() >= ProductSelectionManager::kBoughtItems) Report(3);
    }
    // Message `n` (from 1) is done.
    void Report(int n) {
        if (n <= step_) return;
        step_ = n;
        if (tutorial) tutorial->ShowInstruction(n);
    }

private:
    int step_ = 0;
};

}  // namespace

void BuildProductSelectionScene() {
    GameObject* camera = MainCamera();
    camera->GetComponent<Camera>()->orthographicSize = 360 / kShopPixelsPerUnit;
    MakeMusic();
    Ref<AudioSource> sfx = MakeSoundEffects();
    auto* whoosh = GameObject::Create("DragSound")->AddComponent<AudioSource>();
    whoosh->clip = AudioClip{"sounds/whoosh", 0.4f};
    auto* collected = GameObject::Create("CollectSound")->AddComponent<AudioSource>();
    collected->clip = AudioClip{"sounds/pop", 0.3f};

    Picture(GameObject::Create("Shop"), "art/shop_background", Screen::size, kWallOrder);

    auto* shop = GameObject::Create("ProductSelectionManager")->AddComponent<ProductSelectionManager>();
    shop->taskSound = collected;

    // Groceries on the top board (y 292), vegetables on the lower one (y 486).
    GameObject* shelves = GameObject::Create("Shelves");
    for (int i = 0; i < 4; ++i)
        MakeShelfItem(shelves, kGroceries[i], i, U(150 + 180 * float(i), 232), whoosh);
    for (int i = 0; i < 6; ++i)
        MakeShelfItem(shelves, kVegetables[i], 4 + i, U(110 + 120 * float(i), 426), whoosh);
    shop->itemParent = GameObject::Create("Held");

    // The basket on the floor at the left, clear of the banner ad along the
    // bottom middle; what is bought peeks over its rim.
    GameObject* basket = GameObject::Create("Basket");
    basket->tag = pizza_tags::kBasket;
    basket->localPosition = U(150, 600);
    Picture(basket, "art/basket_back", {260, 170}, kBasketBackOrder);
    auto* mouth = basket->AddComponent<BoxCollider2D>();
    mouth->size = {L(240), L(140)};
    mouth->isTrigger = true;
    Picture(GameObject::Create("Front", basket), "art/basket_front", {260, 170}, kBasketFrontOrder);
    shop->basket = basket;
    GameObject* bought = GameObject::Create("Bought", basket);
    for (int i = 0; i < 4; ++i)
        shop->groceryItems.push_back(MakeBought(bought, kGroceries[i], {L(-84 + 56 * float(i)), L(30), 0}));
    for (int i = 0; i < 6; ++i)
        shop->vegetableItems.push_back(MakeBought(bought, kVegetables[i], {L(-100 + 40 * float(i)), L(12), 0}));
    // No sparkles here: the particle drawing works in canvas pixels and the
    // shop in units of 72; the bought item popping up in the basket says it.

    // The checkout: up from the basket, onto the scanner, into the bag.
    GameObject* scanner = GameObject::Create("BarcodeMachine");
    scanner->localPosition = U(960, 430);
    Picture(scanner, "art/barcode_machine", {220, 150}, kScannerOrder);
    GameObject* laser = GameObject::Create("Laser", scanner);
    Picture(laser, "art/scanner_laser", {160, 16}, kLaserOrder);
    laser->SetActive(false);
    auto* animator = scanner->AddComponent<Animator>();
    animator->AddClip(ScanClip());
    shop->scannerAnimator = animator;
    GameObject* bag = GameObject::Create("Bag");
    bag->localPosition = U(1170, 400);
    Picture(bag, "art/shopping_bag", {180, 210}, kBagOrder);
    shop->upPos = U(150, 470);
    shop->counsPos = U(960, 320);
    shop->bagPos = U(1170, 390);

    GameObject* canvas = MakeCanvas();
    constexpr Vector2 kSign{360, 170};
    Image* sign = MakeImage("List", canvas, "art/shop_sign", kSign, ScreenPoint(1070, 210));
    MakeImage("GroceryIcon", &sign->gameObject(), "art/flour_bag", {52, 52}, PictureOffset(kSign, 62, 58));
    MakeImage("VegetableIcon", &sign->gameObject(), "art/tomato", {52, 52}, PictureOffset(kSign, 62, 114));
    auto* list = sign->gameObject().AddComponent<ShopList>();
    list->groceries = MakeText("Groceries", &sign->gameObject(), "Groceries 0/4", 30, {240, 46},
                               PictureOffset(kSign, 206, 58), kDarkText, true);
    list->vegetables = MakeText("Vegetables", &sign->gameObject(), "Veggies 0/6", 30, {240, 46},
                                PictureOffset(kSign, 206, 114), kDarkText, true);

    Ref<ProductSelectionManager> s(shop);
    auto* beep = GameObject::Create("ScanSound")->AddComponent<AudioSource>();
    beep->clip = AudioClip{"sounds/beep", 0.3f};
    shop->scanSound = beep;
    // Buy, and Next under it, in the counter's right corner, clear of the banner ad.
    Button* buy = MakePillButton("BuyButton", canvas, "art/button_buy", {240, 96}, ScreenPoint(1130, 548), "Buy", 89,
                                 225, sfx, [s] { if (s) s->Buy(); }, 40, "sounds/ding");
    buy->gameObject().SetActive(false);
    motion::AddPulse(&buy->gameObject());
    shop->Buy_Button = &buy->gameObject();
    Button* next = MakePillButton("NextButton", canvas, "art/button_next", {240, 96}, ScreenPoint(1130, 648), "Next",
                                  24, 160, sfx, [s] { if (s) s->Next(); }, 40);
    next->gameObject().SetActive(false);
    motion::AddPulse(&next->gameObject());
    shop->next_Button = &next->gameObject();

    // Words for a grown-up reading along, and a hand for a child who waits:
    // it slides from something still on the shelves to the basket.
    Ref<GameTutorial> tutorial(stations::MakeTutorial(
        canvas, {"Drag the food into the basket!", "Tap Buy!", "Beep! Into the bag!", "Tap Next!"}));
    auto* tips = GameObject::Create("ShopTips")->AddComponent<ShopTips>();
    tips->tutorial = tutorial;
    Ref<ShopTips> t(tips);
    buy->AddListener([t] { if (t) t->Report(2); });
    next->AddListener([t] { if (t) t->Report(4); });
    GameObject* hand = GameObject::Create("HintHand");
    hand->SetActive(false);
    Picture(hand, "art/hand_pointer", {100, 120}, kHeldOrder + 10);
    auto* hint = GameObject::Create("Hint")->AddComponent<HintHand>();
    hint->hand = hand;
    hint->fingertipRise = L(54);
    hint->unitsPerPixel = L(1);
    hint->handSize = {L(100), L(120)};
    Rect banner = BannerArea(admob::AdPosition::Bottom);  // in canvas pixels, y up from the middle
    hint->keepOut = Rect{{L(banner.center.x), L(banner.center.y)}, {L(banner.size.x), L(banner.size.y)}};
    for (const auto& item : shelves->children()) hint->cues.push_back({item.get(), basket});

    LoadingScreenParts loading = MakeLoadingScreen(canvas, "art/flour_bag");
    shop->LoadingPanel = loading.panel;
    shop->FillBar = loading.fill;
    MakeHomeWay(canvas, sfx, loading, PizzaKinds::Chosen("ProductSelection scene").baked(),
                BackTo(scene_names::kSelection, shop));
}

}  // namespace pz
