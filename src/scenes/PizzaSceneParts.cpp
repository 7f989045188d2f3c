/*
 * Builds the widgets that the pizza screens share: the loading screen, pill buttons, the coin
 * counter, dialogs and the way home. Each maker hangs its objects under the parent it is given and
 * returns what its caller goes on to use. MakeLeaveDialog builds on MakeDialog, and MakeHomeWay
 * ties two such dialogs, the house button and the back key to one PizzaHome. The loading screen
 * has to be made before MakeHomeWay, which takes its parts and moves it back on top. Callbacks
 * made here hold a Ref and test it, so a press after the object has gone does nothing.
 */
#include "scenes/PizzaSceneParts.h"

#include "frame/BackKey.h"
#include "frame/DialogBox.h"
#include "pizza/PizzaHome.h"
#include "platform/scene/Camera.h"
#include "scenes/MotionPresets.h"

namespace pz::parts {

LoadingScreenParts MakeLoadingScreen(GameObject* canvas, const std::string& pizzaSprite) {
    LoadingScreenParts out;
    // loading_background keeps x 270-1010, y 150-450 clear.
    Image* back = MakeImage("LoadingPanel", canvas, "art/loading_background", Screen::size, {0, 0}, true);
    out.panel = &back->gameObject();
    Image* pizza = MakeImage("Pizza", out.panel, pizzaSprite, {240, 240}, ScreenPoint(640, 300));
    motion::AddSpin(&pizza->gameObject(), 6);
    MakeText("Loading", out.panel, "Loading...", 48, {600, 70}, ScreenPoint(640, 485), kDarkText, true);
    Image* bar = MakeImage("BarBack", out.panel, "art/bar_back", {720, 64}, ScreenPoint(640, 574));
    // The bar picture is 720 by 64 and the fill 708 by 52, which leaves a 6 px rim all round: the
    // fill's centre is at 6 + 354 = 360 and 6 + 26 = 32, the middle of the bar.
    out.fill = MakeImage("BarFill", &bar->gameObject(), "art/bar_fill", {708, 52},
                         PictureOffset({720, 64}, 6 + 354, 6 + 26));
    out.fill->type = Image::Type::Filled;
    out.fill->SetFillAmount(0);
    out.panel->SetActive(false);
    return out;
}

Button* MakePillButton(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 size,
                       Vector3 at, const std::string& label, float labelLeft, float labelRight,
                       Ref<AudioSource> sound, std::function<void()> onClick, int fontSize, const char* clickClip) {
    LabelStyle style;
    style.text = label;
    style.fontSize = fontSize;
    style.size = {labelRight - labelLeft, float(fontSize) + 20};
    // The label area is measured from the picture's left edge, but the label is placed from the
    // middle. For a 240 px button with its label from 24 to 160, the area is 136 wide and its
    // centre is 92 - 120 = -28, so the text sits 28 px left of the middle.
    style.at = {(labelLeft + labelRight) * 0.5f - size.x * 0.5f, 0, 0};
    return MakeButton(name, parent, sprite, size, at, style, sound, std::move(onClick), clickClip);
}

Text* MakeCoinCounter(GameObject* parent, Vector3 at) {
    constexpr Vector2 kPill{250, 84};
    Image* pill = MakeImage("Coins", parent, "art/coin_counter", kPill, at);
    Text* t = MakeText("Amount", &pill->gameObject(), "000", 40, {150, 60}, PictureOffset(kPill, 160, 42), kDarkText,
                       true);
    return t;
}

GameObject* MakeDialog(const std::string& name, GameObject* canvas, const std::string& title, Ref<AudioSource> sound) {
    // The dimming picture is the root, so hiding it hides the panel and everything on it too.
    Image* dim = MakeImage(name, canvas, "art/ui_white", Screen::size, {0, 0}, true);
    dim->color = {0.23f, 0.14f, 0.1f, 0.55f};
    GameObject* root = &dim->gameObject();
    Image* panel = MakeImage("Dialog", root, "art/dialog_panel", kDialogSize, {0, 0});
    GameObject* dialog = &panel->gameObject();
    MakeText("Heading", dialog, title, 44, {520, 70}, PictureOffset(kDialogSize, 320, 51), kCream, true);
    Ref<GameObject> self(root);
    Button* close = MakeButton("CloseButton", dialog, "art/button_close", {96, 96}, PictureOffset(kDialogSize, 620, 60),
                               {}, sound, [self] { if (self) self->SetActive(false); });
    root->AddComponent<DialogBox>()->closeButton = close;
    root->SetActive(false);
    return root;
}

namespace {

// "Go home?" or "Go back?": two big answers, each a picture: where to go
// (`goPicture`), and the pizza to stay with.
GameObject* MakeLeaveDialog(const std::string& name, GameObject* canvas, const std::string& title,
                            const std::string& goName, const std::string& goLabel, const std::string& goPicture,
                            const std::string& stayPicture, Ref<AudioSource> sound, std::function<void()> go,
                            std::function<void()> stay) {
    GameObject* dialog = MakeDialog(name, canvas, title, sound);
    // Looks the panel up by the name MakeDialog gives it, so the two names must stay the same.
    GameObject* body = dialog->Find("Dialog");
    LabelStyle goStyle{goLabel, 36, {160, 56}, {40, 0, 0}, kCream};
    // The panel is 680 px wide, so answers centred at 180 and 500 lie 160 px either side of its
    // middle, with 40 px between them.
    Button* yes = MakeButton(goName, body, "art/button_yes", {280, 150}, PictureOffset(kDialogSize, 180, 270), goStyle,
                             sound, std::move(go));
    MakeImage("Where", &yes->gameObject(), goPicture, {96, 96}, {-80, 6, 0});
    LabelStyle stayStyle{"Stay", 36, {160, 56}, {40, 0, 0}, kCream};
    Button* no = MakeButton("Stay", body, "art/button_no", {280, 150}, PictureOffset(kDialogSize, 500, 270), stayStyle,
                            sound, std::move(stay));
    MakeImage("Pizza", &no->gameObject(), stayPicture, {100, 100}, {-80, 6, 0});
    return dialog;
}

}  // namespace

GameObject* MakeHomeWay(GameObject* canvas, Ref<AudioSource> sound, const LoadingScreenParts& loading,
                        const std::string& stayPicture, std::function<PizzaHome::Step()> backStep) {
    GameObject* holder = GameObject::Create("HomeWay", canvas);
    auto* home = holder->AddComponent<PizzaHome>();
    home->LoadingPanel = loading.panel;
    home->fillBar = loading.fill;
    home->backStep = std::move(backStep);
    Ref<PizzaHome> h(home);

    // Top left, clear of the tip along the top and of the banner along the bottom.
    MakeButton("HomeButton", canvas, "art/button_home", kHomeButtonSize, ScreenPoint(84, 84), {}, sound,
               [h] { if (h) h->Ask(); });

    home->dialog = MakeLeaveDialog("HomePanel", canvas, "Go home?", "GoHome", "Home", "art/icon_home", stayPicture,
                                   sound, [h] { if (h) h->GoHome(); }, [h] { if (h) h->Stay(); });
    GameObject* back = MakeLeaveDialog("BackPanel", canvas, "Go back?", "GoBack", "Back", "art/icon_back", stayPicture,
                                       sound, [h] { if (h) h->GoBack(); }, [h] { if (h) h->Stay(); });
    home->backDialog = back;
    auto* key = holder->AddComponent<BackKey>();
    key->LoadingPanel = loading.panel;
    key->onBack = [h] { if (h) h->Back(); };
    // The loading screen stays over everything, the house button too.
    if (GameObject* panel = loading.panel) {
        // Detaching and attaching again makes the panel the canvas's last child, after the button
        // and both dialogs made above.
        panel->SetParent(nullptr);
        panel->SetParent(canvas);
    }
    return holder;
}

}  // namespace pz::parts
