#include "scenes/SelectionScene.h"

#include "pizza/HintHand.h"
#include "pizza/ItemList.h"
#include "pizza/PizzaKinds.h"
#include "pizza/SelectionPizza.h"
#include "platform/scene/Animation.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Rendering.h"
#include "platform/services/System.h"
#include "scenes/AdsSetup.h"
#include "scenes/MotionPresets.h"
#include "scenes/PizzaSceneParts.h"
#include "scenes/SceneParts.h"
#include "scenes/StationParts.h"

namespace pz {

using namespace parts;

namespace {

// How each kind opens, in kind order; a new save starts from these locks.
struct KindUnlock {
    bool locked, video, coins;
    int price;
};
constexpr KindUnlock kUnlocks[] = {
    {false, false, false, 0},  // Margherita
    {false, false, false, 0},  // Pepperoni
    {true, false, true, 300},  // Veggie
    {true, true, false, 0},    // Four Cheese
    {true, false, true, 800},  // Mushroom
    {true, true, true, 500},   // Hawaiian: the video is the way
};

constexpr Vector2 kCard{200, 228};

AudioSource* Sound(const std::string& name, const char* clip) {
    auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
    s->clip = AudioClip{clip, 0.6f};
    return s;
}

// One kind's card: its pizza, its name and the three badges.
ItemInfo* MakeKindCard(GameObject* parent, int index, Vector3 at, Ref<AudioSource> sfx) {
    const PizzaKindArt& art = PizzaKinds::At(index, "Selection");
    // The selection plays its own sound for every tap of a kind.
    // The card comes with its pizza drawn on: one picture, one copy a frame.
    Button* card = MakeButton("Kind" + std::to_string(index + 1), parent, art.card(), kCard, at, {}, sfx, nullptr, "");
    GameObject* go = &card->gameObject();
    MakeText("Name", go, art.name, 28, {192, 38}, PictureOffset(kCard, 100, 195), kCream, true);

    auto* info = go->AddComponent<ItemInfo>();
    const KindUnlock& u = kUnlocks[index];
    info->itemBtn = card;
    info->isLocked = u.locked;
    info->videoUnlock = u.video;
    info->coinsUnlock = u.coins;
    info->requiredCoins = u.price;

    Image* lock = MakeImage("Lock", go, "art/badge_lock", {76, 84}, PictureOffset(kCard, 160, 48));
    info->lockIcon = &lock->gameObject();
    constexpr Vector2 kBadge{170, 64};
    Image* price = MakeImage("Price", go, "art/badge_coins", kBadge, PictureOffset(kCard, 100, 142));
    info->coinSlot = &price->gameObject();
    info->unlockCoins = MakeText("Amount", &price->gameObject(), std::to_string(u.price), 32, {96, 48},
                                 PictureOffset(kBadge, 112, 32), kDarkText, true);
    Image* video = MakeImage("Video", go, "art/badge_video", kBadge, PictureOffset(kCard, 100, 142));
    MakeText("Word", &video->gameObject(), "Video", 28, {96, 48}, PictureOffset(kBadge, 116, 32), kCream, true);
    info->videoBtn = &video->gameObject();
    return info;
}

}  // namespace

void BuildSelectionScene() {
    // A later scene's copy of the ad manager gives way to the first one.
    CreateAdsManagerObject(Application::assetsPath());
    MainCamera();
    MakeMusic();
    Ref<AudioSource> sfx = MakeSoundEffects();

    // The wall is drawn in the scene so the sparkles of a choice show over it.
    auto* wall = GameObject::Create("Kitchen")->AddComponent<SpriteRenderer>();
    wall->sprite = "art/kitchen_background";
    wall->size = Screen::size;
    wall->sortingOrder = -100;

    GameObject* canvas = MakeCanvas();
    constexpr Vector2 kBanner{560, 118};
    Image* banner = MakeImage("TitleBanner", canvas, "art/title_banner", kBanner, ScreenPoint(410, 88));
    MakeText("Title", &banner->gameObject(), "Pick a pizza", 56, {420, 72}, PictureOffset(kBanner, 280, 44), kCream,
             true);
    Text* coins = MakeCoinCounter(canvas, ScreenPoint(1110, 80));

    auto* controller = GameObject::Create("SelectionPizza");
    auto* selection = controller->AddComponent<SelectionPizza>();
    auto* list = controller->AddComponent<ItemList>();
    selection->totalCoins = coins;
    selection->itemSelectSFX = Sound("SelectSound", "sounds/pop");
    selection->purchaseSFX = Sound("PurchaseSound", "sounds/coin");
    selection->taskSFX = Sound("ChosenSound", "sounds/ding");
    Ref<SelectionPizza> s(selection);

    // Two rows of three cards, x 70-730, y 154-620: clear of a banner ad along the bottom.
    GameObject* cards = GameObject::Create("Kinds", canvas);
    std::vector<GameObject*> popped;
    for (int i = 0; i < PizzaKinds::count(); ++i) {
        Vector3 at = ScreenPoint(170 + 230 * float(i % 3), 268 + 238 * float(i / 3));
        ItemInfo* info = MakeKindCard(cards, i, at, sfx);
        selection->itemInfo.push_back(info);
        selection->pizzaArray.push_back(PizzaKinds::At(i, "Selection").menu());
        const KindUnlock& u = kUnlocks[i];
        list->itemValues.push_back({info, u.locked, u.video, u.coins, u.price});
    }

    // The plate by the window (drawn with the wall) shows the chosen kind.
    GameObject* plate = GameObject::Create("Plate", canvas);
    plate->localPosition = ScreenPoint(1010, 322);
    MakeText("Hint", plate, "Tap a pizza!", 36, {220, 50}, {0, 0}, kDarkText, true);
    Image* preview = MakeImage("Preview", plate, "", {230, 230}, {0, 0});
    preview->SetEnabled(false);
    selection->pizzaImage = preview;
    auto* sparkle = GameObject::Create("Sparkles");
    sparkle->localPosition = ScreenPoint(1010, 190);
    auto* particles = sparkle->AddComponent<ParticleSystem>();
    particles->loop = false;
    particles->duration = 0.4f;
    particles->rate = 60;
    particles->spread = 120;
    particles->speed = 260;
    particles->gravity = 300;
    particles->size = 18;
    particles->color = Hex("#f7c948");
    selection->taskParticles = particles;

    // Close under the plate: the hint hand pointing at it stays clear of the banner ad.
    Button* next = MakePillButton("NextButton", canvas, "art/button_next", {240, 110}, ScreenPoint(1010, 508), "Next",
                                  24, 160, sfx, [s] { if (s) s->Next(); }, 40);
    next->gameObject().SetActive(false);
    motion::AddPulse(&next->gameObject());
    selection->nextButton = &next->gameObject();

    // After 5 s without a touch a hand taps the first pizza, then Next once it shows.
    HintHand* hint = stations::MakeHintHand();
    hint->cues = {{cards->children().front().get(), {}}, {&next->gameObject(), {}}};

    // Not enough coins: a video brings 1000.
    GameObject* notEnough = MakeDialog("NotEnoughPanel", canvas, "Not enough coins!", sfx);
    GameObject* body = notEnough->Find("Dialog");
    MakeImage("CoinsPile", body, "art/coins_pile", {200, 130}, PictureOffset(kDialogSize, 340, 180));
    MakeText("Offer", body, "Watch a video for 1000 coins", 32, {600, 50}, PictureOffset(kDialogSize, 340, 282),
             kDarkText, true);
    MakePillButton("FreeCoinsButton", body, "art/button_free_coins", {340, 100}, PictureOffset(kDialogSize, 340, 372),
                   "Free coins", 96, 324, sfx, [s] { if (s) s->GetRewardedCoins(); }, 36);
    selection->notEnoughPanel = notEnough;

    GameObject* noVideo = MakeDialog("NoVideoPanel", canvas, "No video yet", sfx);
    GameObject* noVideoBody = noVideo->Find("Dialog");
    MakeImage("Camera", noVideoBody, "art/badge_video", {170, 64}, PictureOffset(kDialogSize, 340, 170));
    MakeText("Message", noVideoBody, "There is no video right now.", 32, {600, 50}, PictureOffset(kDialogSize, 340, 250),
             kDarkText, true);
    MakeText("Later", noVideoBody, "Please try again soon!", 32, {600, 50}, PictureOffset(kDialogSize, 340, 300),
             kDarkText, true);
    Ref<GameObject> nv(noVideo);
    // A plain green OK: the play triangle of the next button would promise a video.
    MakePillButton("OkButton", noVideoBody, "art/button_green", {290, 100}, PictureOffset(kDialogSize, 340, 380), "OK",
                   20, 270, sfx, [nv] { if (nv) nv->SetActive(false); }, 40);
    selection->noVideoPanel = noVideo;

    // A locked kind asks first, the same way as a chef: the pizza, and its
    // price in coins or the video that opens it.
    GameObject* buy = MakeDialog("BuyPanel", canvas, "Buy this pizza?", sfx);
    GameObject* buyBody = buy->Find("Dialog");
    selection->buyPicture = MakeImage("Pizza", buyBody, "", {150, 150}, PictureOffset(kDialogSize, 200, 220));
    constexpr Vector2 kTag{240, 84};
    Image* tag = MakeImage("Price", buyBody, "art/coin_tag", kTag, PictureOffset(kDialogSize, 460, 220));
    selection->buyPrice = MakeText("Amount", &tag->gameObject(), "0", 40, {150, 60}, PictureOffset(kTag, 150, 42),
                                   kCream, true);
    selection->buyCoinTag = &tag->gameObject();
    constexpr Vector2 kVideoBadge{170, 64};
    Image* video = MakeImage("Video", buyBody, "art/badge_video", kVideoBadge, PictureOffset(kDialogSize, 460, 220));
    MakeText("Word", &video->gameObject(), "Video", 28, {96, 48}, PictureOffset(kVideoBadge, 116, 32), kCream, true);
    selection->buyVideoBadge = &video->gameObject();
    // Wide enough for "Watch" on one line beside the arrow.
    Button* buyButton = MakePillButton("BuyButton", buyBody, "art/button_next", {280, 100},
                                       PictureOffset(kDialogSize, 340, 370), "Buy", 24, 186, sfx,
                                       [s] { if (s) s->ConfirmBuy(); }, 40);
    selection->buyWord = buyButton->gameObject().GetComponentInChildren<Text>(true);
    if (GameObject* heading = buyBody->Find("Heading")) selection->buyTitle = heading->GetComponent<Text>();
    selection->buyPanel = buy;

    // A video closed before its end opens nothing: said with its picture.
    constexpr Vector2 kNote{760, 120};
    Image* note = MakeImage("WatchToEnd", canvas, "art/message_panel", kNote, ScreenPoint(640, 130));
    note->raycastTarget = false;
    MakeImage("Video", &note->gameObject(), "art/badge_video", {120, 46}, PictureOffset(kNote, 100, 60));
    MakeText("Line", &note->gameObject(), "Watch the video to the end to get it!", 32, {560, 80},
             PictureOffset(kNote, 460, 60), kDarkText, true);
    note->gameObject().SetActive(false);
    selection->watchToEndPanel = &note->gameObject();

    LoadingScreenParts loading = MakeLoadingScreen(canvas);
    selection->loadingPanel = loading.panel;
    selection->fillBar = loading.fill;
    // Nothing is lost on the pizza choice: back is the pizza menu, straight away.
    MakeHomeWay(canvas, sfx, loading, "art/pizza_margherita_baked", nullptr);

    motion::AddPopIn(canvas, {&banner->gameObject()});
}

}  // namespace pz
