#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pz {

// An interface component that takes the drags beginning on its object's
// graphics or on those of its children, and the mouse wheel over them. The
// input router gives a press to the button under it as usual; once the
// pointer has moved far enough for DragStarts, the drag is this handler's and
// the button lets go without a click. Points are logical screen pixels
// (origin bottom left), wheel amounts are notches (y up is away from the
// player, as a wheel turns).
class DragHandler : public Component {
public:
    // How far the pointer moves before a press becomes a drag: far enough
    // that a finger's wobble on a tap stays a tap.
    float dragThreshold = 12;

    // A press landed on the handler's object or under it (the drag may follow).
    virtual void OnPress(Vector2 at) { (void)at; }
    // Whether `moved` (the pointer's way since the press) starts a drag.
    virtual bool DragStarts(Vector2 moved) const { return moved.Length() > dragThreshold; }
    // `pressedAt` is where the press was, so the drag may follow the pointer
    // from there; then one OnDrag per pointer move, and OnEndDrag on release.
    virtual void OnBeginDrag(Vector2 pressedAt) { (void)pressedAt; }
    virtual void OnDrag(Vector2 at) { (void)at; }
    virtual void OnEndDrag(Vector2 at) { (void)at; }
    virtual void OnScroll(Vector2 notches) { (void)notches; }
};

}  // namespace pz
