#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pz {

// Clips what its object's children draw in a canvas to the rectangle of the
// graphic on its own object (a list's viewport), and lets the pointer reach
// them only inside it. The object's own graphics are not clipped by it;
// clips inside clips keep the part both show. Without a graphic on its
// object it clips nothing.
class ClipRect : public Component {
public:
    // The canvas rectangle children are clipped to, when there is one.
    std::optional<Rect> canvasRect() const;
};

}  // namespace pz
