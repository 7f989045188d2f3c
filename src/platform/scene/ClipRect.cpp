/*
 * Asks the object's own Graphic for its rectangle on each call, so nothing is cached here.
 */
#include "platform/scene/ClipRect.h"

#include "platform/core/GameObject.h"
#include "platform/scene/UI.h"

namespace pz {

std::optional<Rect> ClipRect::canvasRect() const {
    if (const Graphic* g = gameObject().GetComponent<Graphic>()) return g->canvasRect();
    return std::nullopt;
}

}  // namespace pz
