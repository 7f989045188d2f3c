/*
 * Takes the clip area from the object's own Graphic, or none without one.
 */
#include "platform/ClipRect.h"

#include "platform/GameObject.h"
#include "platform/UI.h"

namespace pz {

std::optional<Rect> ClipRect::canvasRect() const {
    if (const Graphic* g = gameObject().GetComponent<Graphic>()) return g->canvasRect();
    return std::nullopt;
}

}  // namespace pz
