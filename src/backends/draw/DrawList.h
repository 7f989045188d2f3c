#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/draw/MaskCompositor.h"
#include "backends/draw/ParticleSim.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Animation.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"

namespace pz {

class Engine;

// The camera a frame is seen through.
struct DrawView {
    float pixelsPerUnit = 1;  // canvas pixels per scene unit
    Vector2 camera;
    Color background{0, 0, 0, 1};
    bool operator==(const DrawView&) const = default;
};

// One particle as it is drawn: where, how large, how opaque.
struct DrawParticle {
    Vector2 position;  // scene units
    float size = 0;
    float opacity = 0;
    bool operator==(const DrawParticle&) const = default;
};

// A sprite, mesh or particle effect of the scene, with what decides its pixels.
struct SceneItem {
    enum class Kind : uint8_t { Sprite, Mesh, Particles };
    Kind kind = Kind::Sprite;
    std::string picture;      // the sprite, the mesh's picture, the particles' (empty: a soft dot)
    Vector3 position;         // in the scene
    Vector3 lossyScale{1, 1, 1};
    float angle = 0;          // degrees
    Vector2 size;             // at scale 1; a particle effect's own size in x
    Color color;
    bool flipX = false;       // the sprite's own flip, beside a negative scale
    MaskInteraction mask = MaskInteraction::None;
    Placement placement;      // a masked sprite's, for cutting it
    std::vector<DrawParticle> particles;
    const Component* component = nullptr;  // who it is: a drawer's caches follow it
    bool operator==(const SceneItem&) const = default;
};

// A sprite mask: every masked sprite is cut by all of them.
struct MaskItem {
    std::string picture;
    Vector2 size;
    Vector3 lossyScale{1, 1, 1};
    Placement placement;
    bool operator==(const MaskItem&) const = default;
};

// An interface graphic in canvas pixels (origin in the middle, y up), its
// button's press look applied, and a text field's contents drawn over it.
struct UiItem {
    enum class Kind : uint8_t { Image, Label, Other };
    Kind kind = Kind::Image;
    bool clipped = false;
    Vector2 clipCenter, clipSize;  // the scrolled list's viewport, when clipped
    Vector2 center, size;
    float angle = 0;
    bool flipX = false, flipY = false;
    Color color;  // an image's colour times the look's tint; a label's tint
    // An image: its picture (empty: a plain rectangle) and how it is drawn.
    std::string picture;
    bool filled = false, preserveAspect = false;
    float fill = 1;
    // A label.
    std::string text;
    int fontSize = 0;
    bool bold = false, rich = false;
    Color textColor;
    float boxWidth = 0;
    Text::Align alignment = Text::Align::Center;
    Vector2 scale{1, 1};  // of the label, its look's scale included
    // A text field over this graphic: what it shows (its last 256 bytes at most).
    bool field = false, fieldEmpty = false, caret = false;
    std::string fieldText;
    bool operator==(const UiItem&) const = default;
};

// The frame as plain values: the scene's sprites, meshes and particles in
// drawing order (sorting order, then hierarchy order), the masks, the
// interface back to front, and the effects placed in an interface, drawn over
// it. The window and the page walk it alike; two lists that compare equal
// draw the same frame. It runs each effect's simulation, one per system.
class DrawList {
public:
    // This frame's list from the engine's loaded scenes; each effect moves on by `dt`.
    void Collect(Engine& engine, float dt);
    // Nothing differs from the frame collected before (false for the first).
    bool SameAsBefore() const { return same_; }

    const DrawView& view() const { return now_.view; }
    const std::vector<SceneItem>& scene() const { return now_.scene; }
    const std::vector<MaskItem>& masks() const { return now_.masks; }
    const std::vector<UiItem>& interface() const { return now_.interface; }
    const std::vector<SceneItem>& overInterface() const { return now_.over; }

private:
    struct Frame {
        DrawView view;
        std::vector<SceneItem> scene, over;
        std::vector<MaskItem> masks;
        std::vector<UiItem> interface;
        bool operator==(const Frame&) const = default;
    };
    struct Effect {
        Ref<ParticleSystem> system;
        ParticleSim sim;
        uint64_t seen = 0;
    };
    void Advance(SceneItem& item, float dt);

    Frame now_, before_;
    bool collected_ = false, same_ = false;
    uint64_t frame_ = 0;
    std::unordered_map<const ParticleSystem*, Effect> effects_;
    uint32_t nextSeed_ = 1;
};

}  // namespace pz
