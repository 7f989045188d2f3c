#pragma once
#include <vector>

#include "platform/Math.h"

namespace pz {

class Collider2D;
class Graphic;
class Scene;

// What lies under a screen point, in the given scenes.

// Canvases and their graphics in draw order (back to front).
std::vector<Graphic*> GraphicsInDrawOrder(const std::vector<Scene*>& scenes);
// The UI element that catches a press at a screen point: the topmost one in
// draw order that is a raycast target.
Graphic* GraphicAt(const std::vector<Scene*>& scenes, Vector2 screen);
// The enabled 2D collider under a screen point whose picture is drawn on top
// (HitOrder.h tells the rule).
Collider2D* ColliderAt(const std::vector<Scene*>& scenes, Vector2 screen);

}  // namespace pz
