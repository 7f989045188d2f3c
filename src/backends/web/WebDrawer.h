#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/draw/DrawList.h"
#include "backends/draw/DrawListPainter.h"
#include "backends/draw/DrawMath.h"
#include "platform/scene/UI.h"

namespace pz {

class Engine;

// Draws one frame of the engine on the page's canvas, in the order and places the desktop
// window draws it: the frame's draw list (the scene's sprites, meshes and particles through
// the main camera, then every canvas on top). Pictures are the browser's
// (decoded from the same SVG files); only the drawing calls differ from the window's.
class WebDrawer final : public DrawListPainter {
public:
    explicit WebDrawer(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}
    void Draw(Engine& engine);

private:
    void DrawSprite(const SceneItem& sr) override;
    void DrawMasked(const SceneItem& sr, Vector2 center, int w, int h, float angle, bool flipX, bool flipY);
    void DrawMesh(const SceneItem& mr) override;
    void DrawParticles(const SceneItem& ps) override;
    bool ClipTo(Vector2 center, Vector2 size) override;
    void Unclip() override;
    void DrawGraphic(const UiItem& g) override;
    void DrawImage(const UiItem& img, PixelRect box, float angle, bool flipX, bool flipY, Color color);
    void DrawLabel(const UiItem& text, Vector2 center, Vector2 scale, float angle, Color tint);
    void DrawField(const UiItem& field, PixelRect box);
    // Lays out a label and hands its pieces to the page; its size in pixels.
    bool LayLabel(const std::string& text, int px, bool bold, bool rich, Rgba8 color, int boxWidth, Text::Align align,
                  int& width, int& height);
    bool NaturalSize(const std::string& name, float& w, float& h);
    Vector2 ToCanvas(Vector3 world) const;

    std::string assetsDir_;
    float pixelsPerUnit_ = 1;
    Vector2 camera_;
    DrawList list_;
    bool clipping_ = false;
    int clipX_ = 0, clipY_ = 0, clipW_ = 0, clipH_ = 0;
    std::unordered_map<std::string, Vector2> natural_;  // pictures' own sizes, 0 0 when unknown
};

}  // namespace pz
