/*
 * Assembles the widgets that the game frame's scenes share. Each builder hangs a small tree of
 * objects under one root and returns the part its caller has to steer: a root to hide, a label to
 * write or a button. No handles are kept here, so callers must store what they need later. Dialogs
 * and the loading screen have a full-screen picture as root, so switching that one object hides
 * the whole tree, while the background and the chef are drawn in the scene.
 */
#include "scenes/FrameParts.h"

#include <algorithm>

#include "frame/CoinBalanceLabel.h"
#include "platform/ads/BannerArea.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"
#include "scenes/MotionPresets.h"
#include "scenes/SceneParts.h"

namespace pz::frame_parts {

using namespace parts;

// The dialog comes back active, and a caller that wants it hidden at start must switch it off. An
// empty title makes no text, and `panelOut` may be null.
GameObject* MakeDialog(const std::string& name, GameObject* canvas, Vector2 panelSize, const std::string& title,
                       GameObject** panelOut, const char* panelSprite) {
    GameObject* dim = &MakeImage(name, canvas, "art/dim", Screen::size, {0, 0}, true)->gameObject();
    // A tall panel rises just enough to end above the banner along the bottom
    // (but never past the top of the screen), so no edge of it runs under the ad.
    float bannerTop = BannerArea(admob::AdPosition::Bottom).center.y + kBannerSize.y / 2;
    // With the ad's top at -260, say, a 600 high panel needs a rise of 40, within its limit of 360
    // - 300 = 60; a 420 high one gets -50, raised to 0, and stays in the middle. The inner max
    // keeps the upper bound from falling below 0 for a panel taller than the screen, which
    // std::clamp does not allow.
    float rise = std::clamp(bannerTop + panelSize.y / 2, 0.0f, std::max(0.0f, Screen::size.y / 2 - panelSize.y / 2));
    GameObject* panel = &MakeImage("Panel", dim, panelSprite, panelSize, {0, rise, 0}, true)->gameObject();
    if (!title.empty())
        MakeText("Title", panel, title, 56, {panelSize.x - 80, 80}, PictureOffset(panelSize, panelSize.x / 2, 56),
                 kCream, true);
    if (panelOut) *panelOut = panel;
    return dim;
}

LoadingScreen MakeLoadingScreen(GameObject* canvas, bool withPercent) {
    LoadingScreen out;
    out.panel = &MakeImage("LoadingPanel", canvas, "art/frame_background", Screen::size, {0, 0}, true)->gameObject();
    Image* pizza = MakeImage("Pizza", out.panel, "art/splash_logo", {300, 300}, ScreenPoint(640, 250));
    motion::AddSpin(&pizza->gameObject(), 10);
    MakeText("Loading", out.panel, "Loading…", 56, {600, 80}, ScreenPoint(640, 450), kDarkText, true);
    Image* back = MakeImage("BarBack", out.panel, "art/bar_back", {720, 64}, ScreenPoint(640, 540));
    // 708 by 52 inside 720 by 64 leaves a rim of 6 all round.
    out.bar = MakeImage("BarFill", &back->gameObject(), "art/bar_fill", {708, 52}, PictureOffset({720, 64}, 360, 32));
    // The filled type lets the fill amount set how much of the picture shows, so progress needs no
    // resizing.
    out.bar->type = Image::Type::Filled;
    out.bar->SetFillAmount(0);
    if (withPercent) out.percent = MakeText("Percent", out.panel, "0%", 40, {200, 52}, ScreenPoint(640, 598), kCream, true);
    out.panel->SetActive(false);
    return out;
}

Text* MakeCoinCounter(GameObject* parent, Vector3 at, const std::string& name) {
    Image* pill = MakeImage(name, parent, "art/hud_pill", {260, 84}, at);
    MakeImage("Coin", &pill->gameObject(), "art/coin", {64, 64}, PictureOffset({260, 84}, 48, 42));
    Text* amount = MakeText("Amount", &pill->gameObject(), "000", 40, {170, 60}, PictureOffset({260, 84}, 160, 42),
                            kDarkText, true);
    // Whatever changes the balance, the counter follows it.
    pill->gameObject().AddComponent<CoinBalanceLabel>()->label = amount;
    return amount;
}

// The caption is a child of the button, so it moves and hides with it. At size 96 its middle is 48
// + 22 = 70 below the button's, which puts the top of its 40 high box 2 under the edge.
Button* MakeIconButton(const std::string& name, GameObject* parent, const std::string& icon, Vector3 at,
                       Ref<AudioSource> sound, std::function<void()> onClick, const std::string& caption, float size) {
    Button* b = MakeButton(name, parent, icon, {size, size}, at, {}, sound, std::move(onClick));
    if (!caption.empty())
        // As wide as the button and a little more, so a button near the edge keeps its word on the screen.
        MakeText("Caption", &b->gameObject(), caption, 28, {size + 40, 40}, {0, -size / 2 - 22, 0}, kDarkText, true);
    return b;
}

Button* MakeWideButton(const std::string& name, GameObject* parent, const std::string& sprite,
                       const std::string& text, Vector3 at, Ref<AudioSource> sound, std::function<void()> onClick,
                       Vector2 size) {
    // The label keeps inside the picture: 320 by 110 gives it 280 by 80, raised by 4.
    return MakeButton(name, parent, sprite, size, at, {text, 40, {size.x - 40, size.y - 30}, {0, 4, 0}, "#ffffff", true},
                      sound, std::move(onClick));
}

GameObject* MakeSceneBackground(const std::string& sprite) {
    GameObject* go = GameObject::Create("Background");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->size = Screen::size;
    // Far below the chef's parts, so they are drawn over it.
    sr->sortingOrder = -100;
    return go;
}

GameObject* MakeChef(const std::string& name, const std::string& bodyTexture, Vector3 at, float scale,
                     const std::string& nameTag) {
    GameObject* root = GameObject::Create(name);
    root->localPosition = at;
    // Scales the whole figure, offsets included: at 0.9 the name tag hangs 183.6 below the root
    // instead of 204.
    root->localScale = {scale, scale, 1};
    GameObject* body = GameObject::Create("Body", root);
    body->localPosition = {0, -60, 0};
    auto* mesh = body->AddComponent<SkinnedMeshRenderer>();
    mesh->size = {200, 220};
    mesh->materials = {Material{"Chef_Body", {{"_MainTex", Texture(bodyTexture)}}}};
    GameObject* head = GameObject::Create("Head", root);
    head->localPosition = {0, 120, 0};
    auto* face = head->AddComponent<SpriteRenderer>();
    face->sprite = "art/chef_head";
    face->size = {180, 200};
    // The head reaches down to 20 and the body up to 50, so they overlap by 30; the higher order
    // puts the head in front.
    face->sortingOrder = 1;
    if (!nameTag.empty()) {
        GameObject* tagCanvas = GameObject::Create("NameTag", root);
        tagCanvas->localPosition = {0, -204, 0};  // above the banner ad
        tagCanvas->AddComponent<Canvas>()->sortingOrder = 1;
        Image* plate = MakeImage("Plate", tagCanvas, "art/hud_pill", {300, 76}, {0, 0});
        MakeText("Name", &plate->gameObject(), nameTag, 34, {280, 56}, {0, 0}, kDarkText, true);
    }
    return root;
}

}  // namespace pz::frame_parts
