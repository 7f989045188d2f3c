/*
 * Works out a box collider's rectangle in world space.
 */
#include "platform/scene/Physics2D.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace pz {

Rect BoxCollider2D::worldRect() const {
    Vector3 s = gameObject().lossyScale();
    Vector3 c = gameObject().TransformPoint({offset.x, offset.y, 0});
    // A mirrored object's negative scale must still give a positive size.
    return {{c.x, c.y}, {size.x * std::fabs(s.x), size.y * std::fabs(s.y)}};
}

}  // namespace pz
