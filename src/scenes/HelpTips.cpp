#include "scenes/HelpTips.h"

#include <algorithm>

#include "frame/ScrollerManager.h"
#include "platform/scene/ClipRect.h"
#include "platform/scene/ScrollRect.h"
#include "platform/scene/UI.h"
#include "scenes/MotionPresets.h"
#include "scenes/SceneParts.h"

namespace pz::frame_parts {

using namespace parts;

namespace {

constexpr Vector2 kCard{700, 112};  // art/tip_card
constexpr float kGap = 12;          // between cards
constexpr float kPad = 10;          // above the first card and below the last
constexpr float kSeatX = 62;        // the middle of the card's round seat for the picture
constexpr Vector2 kPicture{84, 84};

// A plain rectangle that shows nothing but catches the pointer, so a drag
// may start between the cards too.
Image* Catcher(const std::string& name, GameObject* parent, Vector2 size, Vector3 at) {
    Image* img = MakeImage(name, parent, "", size, at, true);
    img->sprite = Sprite();
    img->color = Color::clear();
    return img;
}

void MakeCard(GameObject* content, const Tip& tip, Vector3 at, Ref<AudioSource> sound) {
    Button* card = MakeButton(tip.name, content, "art/tip_card", kCard, at, {}, sound, nullptr, "sounds/pop");
    // The picture sits in a holder of its own so a tap can pop it in again.
    GameObject* holder = GameObject::Create("Picture", &card->gameObject());
    holder->localPosition = PictureOffset(kCard, kSeatX, kCard.y / 2);
    Image* picture = MakeImage("Image", holder, tip.picture, kPicture, {0, 0, 0});
    picture->preserveAspect = true;
    motion::AddPopIn(holder, {&picture->gameObject()});
    Ref<GameObject> pop(holder);
    card->AddListener([pop] {
        if (!pop) return;
        pop->SetActive(false);
        pop->SetActive(true);
    });
    float textLeft = kSeatX * 2;
    Text* words = MakeText("Words", &card->gameObject(), tip.words, 32, {kCard.x - textLeft - 24, kCard.y - 16},
                           PictureOffset(kCard, (textLeft + kCard.x - 24) / 2, kCard.y / 2), kDarkText);
    words->alignment = Text::Align::Left;
}

}  // namespace

const std::vector<Tip>& HelpTips() {
    static const std::vector<Tip> tips = {
        {"Catch", "art/catch_tomato", "Toppings pop up in the sky. Tap one to catch it!"},
        {"Waves", "art/trophy", "Catch every wave of toppings to win the level."},
        {"Clock", "art/icon_clock", "See a clock? Be quick and catch them in time!"},
        {"Coins", "art/coin", "Every catch wins coins. A win brings even more."},
        {"Gift", "art/gift_box", "When the gift says Open me!, tap it for stars."},
        {"Chef", "art/avatar_2", "Tap your chef to pick a face and type your name."},
        {"Hand", "art/icon_right_hand", "Play with your left or right hand? Pick one."},
        {"Sound", "art/icon_sound", "Tap sound, music or buzz to turn them on or off."},
    };
    return tips;
}

GameObject* MakeTipList(GameObject* parent, const std::vector<Tip>& tips, Vector2 viewSize, Vector3 at,
                        Ref<AudioSource> sound) {
    GameObject* view = &Catcher("Tips", parent, viewSize, at)->gameObject();
    view->AddComponent<ClipRect>();
    auto* list = view->AddComponent<ScrollRect>();
    float height = kPad * 2 + float(tips.size()) * (kCard.y + kGap) - kGap;
    Vector2 size{viewSize.x, std::max(height, viewSize.y)};
    // The content starts with its top at the viewport's top.
    GameObject* content = &Catcher("Content", view, size, {0, (viewSize.y - size.y) * 0.5f, 0})->gameObject();
    content->AddComponent<ScrollerManager>();
    list->content = content;
    for (size_t i = 0; i < tips.size(); ++i) {
        float top = kPad + float(i) * (kCard.y + kGap);
        MakeCard(content, tips[i], PictureOffset(size, size.x / 2, top + kCard.y / 2), sound);
    }
    return view;
}

}  // namespace pz::frame_parts
