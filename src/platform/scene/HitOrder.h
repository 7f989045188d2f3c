#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace pz {

class Collider2D;
class Scene;

// Which of the scene's colliders under a point the pointer reaches: the one
// whose picture is drawn on top, by the same rule the drawer uses (higher
// sorting order first, then later in the scene walk). An object's picture is
// the topmost of the enabled renderers on it and its children, so an item
// raised while it is held is also the one pressed. A collider that draws
// nothing (a bare drop zone) ranks below every drawn one and so never hides
// a drawn object in front of or behind it; among such colliders the later wins.
Collider2D* TopmostColliderAt(const std::vector<Scene*>& scenes, Vector2 worldPoint);

}  // namespace pz
