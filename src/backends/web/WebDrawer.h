#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/draw/DrawMath.h"
#include "backends/draw/ParticleSim.h"
#include "platform/scene/Animation.h"
#include "platform/core/Object.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"

namespace pz {

class Engine;
class InputField;

// Draws one frame of the engine on the page's canvas, in the order and places the desktop
// window draws it: the scene's sprites, meshes and particles through the main camera, sorted
// by sorting order then hierarchy order, then every canvas on top. Pictures are the browser's
// (decoded from the same SVG files); only the drawing calls differ from the window's.
class WebDrawer {
public:
    explicit WebDrawer(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}
    void Draw(Engine& engine);

private:
    struct Item {
        enum class Kind { Sprite, Mesh, Particles } kind;
        int order;
        size_t sequence;
        Component* component;
    };
    struct Effect {
        Ref<ParticleSystem> system;
        ParticleSim sim;
        uint64_t seen = 0;
    };

    void Collect(Engine& engine);
    void DrawSprite(const SpriteRenderer& sr);
    void DrawMasked(const SpriteRenderer& sr, Vector2 center, int w, int h, float angle, bool flipX, bool flipY);
    void DrawMesh(const MeshRenderer& mr);
    void DrawParticles(ParticleSystem& ps, float dt);
    void DrawInterface(Engine& engine);
    void DrawGraphic(const Graphic& g, double unscaledTime);
    void DrawImage(const Image& img, PixelRect box, float angle, bool flipX, bool flipY, Color color);
    void DrawLabel(const Text& text, Vector2 center, Vector2 scale, float angle, Color tint);
    void DrawField(const InputField& field, PixelRect box, double unscaledTime);
    // Lays out a label and hands its pieces to the page; its size in pixels.
    bool LayLabel(const std::string& text, int px, bool bold, bool rich, Rgba8 color, int boxWidth, Text::Align align,
                  int& width, int& height);
    bool NaturalSize(const std::string& name, float& w, float& h);
    Vector2 ToCanvas(Vector3 world) const;

    std::string assetsDir_;
    float pixelsPerUnit_ = 1;
    Vector2 camera_;
    uint64_t frame_ = 0;
    std::vector<Item> items_;
    std::vector<ParticleSystem*> overParticles_;
    std::vector<const SpriteMask*> masks_;
    std::unordered_map<const ParticleSystem*, Effect> effects_;
    std::unordered_map<std::string, Vector2> natural_;  // pictures' own sizes, 0 0 when unknown
    uint32_t nextSeed_ = 1;
};

}  // namespace pz
