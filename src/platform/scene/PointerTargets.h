#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace pz {

class Collider2D;
class Graphic;
class Scene;

// What lies under a screen point, in the given scenes.

// A graphic as it is drawn: under a clipping viewport (ClipRect) only the
// part inside `clip` shows, and only there does it catch the pointer.
struct UIGraphic {
    Graphic* graphic = nullptr;
    bool clipped = false;
    Rect clip;  // canvas rectangle, when clipped; empty when nothing shows
    bool Shows(Vector2 canvasPoint) const { return !clipped || (!clip.empty() && clip.Contains(canvasPoint)); }
};

// Canvases and their graphics in draw order (back to front).
std::vector<UIGraphic> UIGraphicsInDrawOrder(const std::vector<Scene*>& scenes);
std::vector<Graphic*> GraphicsInDrawOrder(const std::vector<Scene*>& scenes);
// The UI element that catches a press at a screen point: the topmost one in
// draw order that is a raycast target and shows there.
Graphic* GraphicAt(const std::vector<Scene*>& scenes, Vector2 screen);
// The enabled 2D collider under a screen point whose picture is drawn on top
// (HitOrder.h tells the rule).
Collider2D* ColliderAt(const std::vector<Scene*>& scenes, Vector2 screen);

}  // namespace pz
