#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pz {

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vector2 offset;
    virtual Rect worldRect() const = 0;
};

// Axis-aligned box of `size` around its object (world scale applied).
class BoxCollider2D : public Collider2D {
public:
    Vector2 size{100, 100};
    Rect worldRect() const override;
};

}  // namespace pz
