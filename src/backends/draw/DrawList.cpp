/*
 * Takes a snapshot of what a frame shows. Collect walks the loaded scenes, turns each visible
 * component into a plain item, sorts the scene items by order, moves the particle effects on and
 * then adds the interface graphics in the engine's drawing order. The last frame is kept beside
 * the new one, so the two can be compared. Effect simulations live in effects_ from frame to
 * frame, while the items are built anew each time.
 */
#include "backends/draw/DrawList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "backends/draw/DrawMath.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Camera.h"

// What a frame shows, read off the engine's components into plain values.
namespace pz {

namespace {

constexpr float kCanvasW = float(Screen::width), kCanvasH = float(Screen::height);

// A flip becomes a negative width: a 2 by 1 picture at scale 3 gives 6 by 3, or -6 by 3 when
// flipped.
Placement PlacementOf(const GameObject& g, Vector2 size, bool flipX) {
    Vector3 ls = g.lossyScale();
    Vector3 p = g.position();
    return {{p.x, p.y}, {size.x * ls.x * (flipX ? -1.0f : 1.0f), size.y * ls.y}, g.eulerAngles().z};
}

SceneItem Placed(SceneItem::Kind kind, const Component& c, std::string picture, Vector2 size) {
    const GameObject& g = c.gameObject();
    SceneItem it;
    it.kind = kind;
    it.picture = std::move(picture);
    it.position = g.position();
    it.lossyScale = g.lossyScale();
    it.angle = g.eulerAngles().z;
    it.size = size;
    it.component = &c;
    return it;
}

SceneItem OfSprite(const SpriteRenderer& sr) {
    SceneItem it = Placed(SceneItem::Kind::Sprite, sr, sr.sprite.name, sr.size);
    it.color = sr.color;
    it.flipX = sr.flipX;
    it.mask = sr.maskInteraction;
    // The placement is worked out only for sprites that interact with masks; on others it keeps
    // its default.
    if (it.mask != MaskInteraction::None) it.placement = PlacementOf(sr.gameObject(), sr.size, sr.flipX);
    return it;
}

// The mesh must have at least one material, as front() is used unchecked; Collect skips those
// without.
SceneItem OfMesh(const MeshRenderer& mr) {
    auto tex = mr.materials.front().textures.find("_MainTex");
    // A mesh whose picture is not set shows the placeholder rather than nothing.
    bool set = tex != mr.materials.front().textures.end() && tex->second;
    return Placed(SceneItem::Kind::Mesh, mr, set ? tex->second.name : std::string("art/placeholder"), mr.size);
}

SceneItem OfEffect(const ParticleSystem& ps) {
    SceneItem it = Placed(SceneItem::Kind::Particles, ps, ps.sprite.name, {ps.size, ps.size});
    it.color = ps.color;
    return it;
}

UiItem OfGraphic(const UIGraphic& u, double unscaledTime) {
    const Graphic& g = *u.graphic;
    const GameObject& go = g.gameObject();
    UiItem it;
    it.clipped = u.clipped;
    if (u.clipped) it.clipCenter = u.clip.center, it.clipSize = u.clip.size;
    Rect r = g.canvasRect();
    Vector3 ls = go.lossyScale();
    const Button* button = go.GetComponentInParent<Button>();
    const InputField* field = go.GetComponentInParent<InputField>();
    // A button's look wins over a text field's, and a disabled field borrows the look of a
    // disabled button. Both are searched for among the parents too, so a label inside a button
    // changes with it.
    ButtonLook look;
    if (button) look = LookOfButton(button->pressed(), button->interactable);
    else if (field && !field->interactable) look = LookOfButton(false, false);
    it.center = r.center, it.size = r.size;
    // Scaling is about the button's position, not the graphic's own centre, so all its parts
    // shrink together. With the button at x 100, a part centred at 140 and a scale of 0.9, the
    // centre moves to 136.
    if (button && look.scale != 1) {
        Vector3 bp = button->gameObject().position();
        Vector2 pivot{bp.x, bp.y};
        it.center = pivot + (it.center - pivot) * look.scale;
        it.size = it.size * look.scale;
    }
    it.angle = go.eulerAngles().z;
    it.flipX = ls.x < 0, it.flipY = ls.y < 0;
    if (auto* img = dynamic_cast<const Image*>(&g)) {
        it.kind = UiItem::Kind::Image;
        it.color = Multiply(g.color, look.tint);
        it.picture = img->sprite.name;
        it.filled = img->type == Image::Type::Filled;
        it.fill = img->fillAmount();
        it.preserveAspect = img->preserveAspect;
    } else if (auto* txt = dynamic_cast<const Text*>(&g)) {
        it.kind = UiItem::Kind::Label;
        it.color = look.tint;
        it.text = txt->text;
        it.fontSize = txt->fontSize;
        it.bold = txt->bold;
        it.rich = txt->richText;
        it.textColor = txt->color;
        it.boxWidth = txt->size.x;
        it.alignment = txt->alignment;
        // The sign of the scale is already held in flipX and flipY, so only its size goes in here.
        it.scale = {std::fabs(ls.x) * look.scale, std::fabs(ls.y) * look.scale};
    } else {
        it.kind = UiItem::Kind::Other;
    }
    // A text field draws its own contents over the first graphic of its object.
    if (field && &field->gameObject() == &go && go.GetComponent<Graphic>() == &g) {
        it.field = true;
        it.fieldEmpty = field->text.empty();
        it.fieldText = it.fieldEmpty ? field->placeholder : field->text;
        if (it.fieldText.size() > 256) {
            // Only the end of a very long entry can be seen anyway.
            size_t from = it.fieldText.size() - 256;
            while (from < it.fieldText.size() && (static_cast<unsigned char>(it.fieldText[from]) & 0xC0) == 0x80) ++from;
            // The loop above has stepped over UTF-8 continuation bytes, so the tail starts on a
            // whole character. If the cut falls on the second byte of a two-byte letter, 255 bytes
            // are kept instead of 256.
            it.fieldText = it.fieldText.substr(from);
        }
        // The caret shows for the first 0.6 of each second: at 12.3 it is on, at 12.7 off.
        it.caret = field->isFocused() && std::fmod(unscaledTime, 1.0) < 0.6;
    }
    return it;
}

}  // namespace

void DrawList::Collect(Engine& engine, float dt) {
    frame_++;
    // The last frame moves to before_ for the comparison at the end. now_ then holds the frame
    // before that, so its lists and view must be reset before they are filled.
    std::swap(now_, before_);
    Frame& f = now_;
    f.scene.clear();
    f.over.clear();
    f.masks.clear();
    f.interface.clear();

    f.view = {};
    if (Camera* cam = Camera::main()) {
        // orthographicSize is half the height of the view in world units: a canvas 1000 pixels
        // high with size 5 gives 100 pixels per unit. A size of 0 would divide by zero, so the
        // default is kept.
        if (cam->orthographicSize > 0) f.view.pixelsPerUnit = kCanvasH * 0.5f / cam->orthographicSize;
        Vector3 p = cam->gameObject().position();
        f.view.camera = {p.x, p.y};
        f.view.background = cam->backgroundColor;
    }

    // Small pairs are sorted in place of the items themselves; index is the item's place in
    // walked.
    struct Sorted {
        int order;
        size_t index;
    };
    std::vector<SceneItem> walked;
    std::vector<Sorted> orders;
    for (Scene* scene : engine.loadedScenes())
        for (auto& root : scene->roots())
            root->Walk([&](GameObject& g) {
                for (auto& c : g.components()) {
                    Component* comp = c.get();
                    if (!comp->enabled() || comp->destroyPending()) continue;
                    if (auto* sr = dynamic_cast<SpriteRenderer*>(comp)) {
                        if (!sr->sprite) continue;
                        orders.push_back({sr->sortingOrder, walked.size()});
                        walked.push_back(OfSprite(*sr));
                    } else if (auto* mr = dynamic_cast<MeshRenderer*>(comp)) {
                        if (mr->materials.empty()) continue;
                        orders.push_back({mr->sortingOrder, walked.size()});
                        walked.push_back(OfMesh(*mr));
                    } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
                        // Effects under a Canvas go to a list of their own, in walk order; their
                        // sortingOrder is not used.
                        if (g.GetComponentInParent<Canvas>()) {
                            f.over.push_back(OfEffect(*ps));
                        } else {
                            orders.push_back({ps->sortingOrder, walked.size()});
                            walked.push_back(OfEffect(*ps));
                        }
                    } else if (auto* m = dynamic_cast<SpriteMask*>(comp)) {
                        const GameObject& mg = m->gameObject();
                        f.masks.push_back({m->sprite.name, m->size, mg.lossyScale(), PlacementOf(mg, m->size, false)});
                    }
                }
            }, false);
    // The sort must be stable: items of equal order keep the order of the walk, which would
    // otherwise be free to change between frames. Orders 1, 0, 1 give the indices 1, 0, 2.
    std::stable_sort(orders.begin(), orders.end(), [](const Sorted& a, const Sorted& b) { return a.order < b.order; });
    f.scene.reserve(walked.size());
    for (const Sorted& s : orders) f.scene.push_back(std::move(walked[s.index]));

    // Effects move on in drawing order, the interface's last, as they are first
    // seen: each new one takes the next seed, so a run draws the same sparks.
    for (SceneItem& it : f.scene)
        if (it.kind == SceneItem::Kind::Particles) Advance(it, dt);
    for (SceneItem& it : f.over) Advance(it, dt);
    // Effects not met in this frame lose their simulation, so one that is disabled and later
    // enabled starts afresh with a new seed.
    std::erase_if(effects_, [&](const auto& kv) { return kv.second.seen != frame_; });

    double unscaled = engine.clocks().unscaledTime;
    for (const UIGraphic& u : engine.UIGraphicsInDrawOrder()) {
        if (u.clipped && u.clip.empty()) continue;  // nothing of it shows
        f.interface.push_back(OfGraphic(u, unscaled));
    }

    // collected_ keeps the first frame from counting as unchanged when it happens to equal the
    // empty before_.
    same_ = collected_ && now_ == before_;
    collected_ = true;
}

void DrawList::Advance(SceneItem& it, float dt) {
    auto& ps = *const_cast<ParticleSystem*>(static_cast<const ParticleSystem*>(it.component));
    Effect& fx = effects_[&ps];
    // A new map entry does not hold this system yet, so a first sighting creates the simulation
    // and uses up a seed.
    if (fx.system.get() != &ps) fx = Effect{&ps, ParticleSim(nextSeed_++), 0};
    fx.seen = frame_;
    fx.sim.Advance(dt, {it.position.x, it.position.y}, ParticleSettings::Of(ps), ps.isPlaying(), ps.playSerial());
    // The item gets its own copy of the particles, so later steps of the simulation do not alter a
    // frame already collected.
    it.particles.clear();
    for (const Particle& p : fx.sim.particles()) it.particles.push_back({p.position, p.size, p.Opacity()});
}

}  // namespace pz
