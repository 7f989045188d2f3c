/*
 * Builds the pieces a kitchen station is put together from and wires their components: sounds,
 * sparkles, the tutorial strip, the pointing hand, drop targets and draggable items. A pour takes
 * several steps: MakePlayer gives a hidden object with an animator, then AddPour hangs the
 * pictures under it and adds one clip whose tracks, made by Track and Show, move those pictures by
 * name. Tutorial panel, messages, hand and players start hidden, so something else has to turn
 * them on.
 */
#include "scenes/StationParts.h"

#include <algorithm>

#include "effects/ScalePingPong.h"
#include "pizza/Drag.h"
#include "platform/ads/BannerArea.h"
#include "platform/scene/Physics2D.h"
#include "scenes/SceneParts.h"

namespace pz::stations {

using namespace parts;

namespace {
// Tells the tutorial when its object goes (a consumed item).
class ReportOnHide : public Component {
public:
    Ref<GameTutorial> tutorial;
    int message = 0;
    // Runs on every hide, whatever caused it, so an object carrying this reports even when it was
    // not consumed by a drop. Without a tutorial it does nothing.
    void OnDisable() override {
        if (tutorial) tutorial->ShowInstruction(message);
    }
};
}  // namespace

AudioSource* MakeStepSound(const std::string& name, GameObject* parent, const char* clip, float seconds) {
    auto* s = GameObject::Create(name, parent)->AddComponent<AudioSource>();
    s->clip = AudioClip{clip, seconds};
    return s;
}

ParticleSystem* MakeSparkle(GameObject* parent, Vector3 at) {
    GameObject* go = GameObject::Create("Sparkle", parent);
    go->localPosition = at;
    auto* p = go->AddComponent<ParticleSystem>();
    p->sprite = "art/sparkle";
    p->loop = false;
    // 0.4 s at 60 a second makes about 24 sparkles; with 0.8 s of life each, the burst is over
    // about 1.2 s after it starts.
    p->duration = 0.4f;
    p->rate = 60;
    p->lifetime = 0.8f;
    p->speed = 220;
    p->size = 30;
    p->gravity = 200;
    p->color = Hex("#f7c948");
    p->sortingOrder = 40;
    return p;
}

GameTutorial* MakeTutorial(GameObject* canvas, const std::vector<std::string>& messages) {
    GameObject* holder = GameObject::Create("Tutorial", canvas);
    auto* tutorial = holder->AddComponent<GameTutorial>();
    // Narrow enough to leave the shelf's jars and the window of the kitchen wall in sight.
    Image* panel = MakeImage("MsgPanel", holder, "art/message_panel", {600, 120}, ScreenPoint(640, 84));
    panel->gameObject().SetActive(false);
    tutorial->MsgPanel = &panel->gameObject();
    int n = 0;
    // Instruction keeps the order of `messages`, and its indexes start at 0 while the object names
    // start at 1: entry 0 is Msg1, entry 1 is Msg2.
    for (const auto& text : messages) {
        Text* t = MakeText("Msg" + std::to_string(++n), &panel->gameObject(), text, 30, {480, 100}, {48, 0},
                           kDarkText, true);
        t->gameObject().SetActive(false);
        tutorial->Instruction.push_back(&t->gameObject());
    }
    return tutorial;
}

// The hint comes back without cues; the scene fills them in, as the selection scene does with its
// first card and its next button.
HintHand* MakeHintHand() {
    GameObject* canvas = MakeCanvas(90);
    canvas->name = "HintCanvas";
    auto* hint = canvas->AddComponent<HintHand>();
    Image* hand = MakeImage("Hand", canvas, "art/hand_pointer", {100, 120}, {0, 0});
    hand->gameObject().SetActive(false);
    hint->hand = &hand->gameObject();
    hint->keepOut = BannerArea(admob::AdPosition::Bottom);  // the banner ad's, where the scenes leave it
    return hint;
}

Animator* MakePlayer(const std::string& name, GameObject* parent, Vector3 at) {
    GameObject* go = GameObject::Create(name, parent);
    go->localPosition = at;
    // Hidden first, so the animator is added to an object that is already inactive.
    go->SetActive(false);
    return go->AddComponent<Animator>();
}

AnimationTrack Track(const std::string& path, AnimationTrack::Property property, Keys keys) {
    AnimationTrack t;
    t.path = path;
    t.property = property;
    t.keys = std::move(keys);
    return t;
}

AnimationTrack Show(const std::string& path, std::vector<std::pair<float, bool>> steps) {
    Keys keys;
    // The on/off state travels in the x of the key's value: {0, false}, {0.5, true} becomes x 0 at
    // 0 s and x 1 at 0.5 s.
    for (auto [time, on] : steps) keys.push_back({time, {on ? 1.0f : 0.0f, 0, 0}, {}});
    return Track(path, AnimationTrack::Property::Active, std::move(keys));
}

Image* Picture(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 size, Vector3 at,
               bool shown) {
    Image* img = MakeImage(name, parent, sprite, size, at);
    img->gameObject().SetActive(shown);
    return img;
}

void Target(GameObject* go, const char* tag, Vector2 size) {
    go->tag = tag;
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = true;
}

GameObject* Draggable(Image* img, Ref<AudioSource> pickUp) {
    GameObject* go = &img->gameObject();
    img->raycastTarget = true;
    // The collider covers 80% of the picture each way, 80 x 80 for 100 x 100, so the picture's
    // edge alone does not meet a target. The size is read once, here.
    go->AddComponent<BoxCollider2D>()->size = img->size * 0.8f;
    go->AddComponent<ScalePingPong>();
    auto* drag = go->AddComponent<Drag>();
    drag->isCanvasObject = true;
    drag->MouseDownSFX = pickUp;
    return go;
}

void AddPour(Animator* player, const Pour& p) {
    using P = AnimationTrack::Property;
    GameObject* go = &player->gameObject();
    const float dir = float(p.dir);
    // The tracks below find these children by name, so a renamed picture needs its tracks renamed
    // too.
    Picture("Pile", go, p.pile, p.pileSize, {0, 0});
    if (p.stream) Picture("Stream", go, p.stream, p.streamSize, {dir * 24, p.streamSize.y * 0.5f});
    Picture("Container", go, p.container, p.size, {dir * 260, 140});
    // Tipping takes a fifth of the step but at most 0.6 s, and tipping back takes as long: a 2 s
    // pour is tipped from 0.4 to 1.6 s, a 5 s pour from 0.6 to 4.4 s.
    float in = std::min(0.6f, p.length * 0.2f), out = p.length - in;
    // `dir` mirrors the x positions and the tilt, so one set of numbers serves both sides. A
    // taller container is lifted higher when tipped.
    Vector3 rest{dir * 260, 140, 0}, tipped{dir * 110, 150 + p.size.y * 0.3f, 0};
    AnimationClip clip{p.state, p.length, false, {}};
    clip.tracks.push_back(Track("Container", P::Position, {K(0, rest), K(in, tipped), K(out, tipped), K(p.length, rest)}));
    clip.tracks.push_back(Track("Container", P::Rotation, {K(0, {}), K(in, {0, 0, dir * p.tilt}),
                                                           K(out, {0, 0, dir * p.tilt}), K(p.length, {})}));
    if (p.stream) {
        // The stream's moments as shares of the tipped time, so short pours keep their order.
        auto at = [&](float share) { return in + (out - in) * share; };
        // In a 2 s pour the stream shows from 0.52 s to 1.54 s, inside the tipped time, so nothing
        // flows from an upright container.
        clip.tracks.push_back(Show("Stream", {{0, false}, {at(0.1f), true}, {at(0.95f), false}}));
        clip.tracks.push_back(Track("Stream", P::Scale, {K(at(0.1f), {1, 0.15f, 1}), K(at(0.3f), {1, 1, 1}),
                                                         K(at(0.75f), {1, 1, 1}), K(at(0.95f), {1, 0.3f, 1})}));
    }
    // The pile reaches full size just as the container starts to tip back.
    clip.tracks.push_back(Track("Pile", P::Scale, {K(0, {0.1f, 0.1f, 1}), K(in, {0.2f, 0.2f, 1}), K(out, {1, 1, 1})}));
    player->AddClip(clip);
}

// `part` is a const member function of PizzaKindArt, called on each kind in turn, so the sprite at
// index k belongs to kind k.
std::vector<Sprite> PerKind(std::string (PizzaKindArt::*part)() const) {
    std::vector<Sprite> out;
    for (int k = 0; k < PizzaKinds::count(); ++k) out.push_back((PizzaKinds::At(k, "stations").*part)());
    return out;
}

std::string CutterOf(const PizzaKindArt& kind) { return std::string("art/pizza_") + kind.id + "_cutter"; }

std::vector<Sprite> Cutters() {
    std::vector<Sprite> out;
    for (int k = 0; k < PizzaKinds::count(); ++k) out.push_back(CutterOf(PizzaKinds::At(k, "stations")));
    return out;
}

void ReportWhenHidden(GameObject* go, GameTutorial* tutorial, int message) {
    auto* r = go->AddComponent<ReportOnHide>();
    r->tutorial = tutorial;
    r->message = message;
}

}  // namespace pz::stations
