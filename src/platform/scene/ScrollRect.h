#pragma once
#include <optional>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/DragHandler.h"

namespace pz {

class GameObject;

// A scrolled list. Its object is the viewport, as big as the graphic on it;
// `content` is the object moved inside, as big as the graphic on that. A
// drag moves the content with the finger along the axes switched on, the
// wheel by `wheelStep` a notch, and ScrollBy by any amount; every move keeps
// the content's edges at or beyond the viewport's, so it never leaves a gap
// at either end, and along an axis where the content is no bigger than the
// viewport it does not move at all (a drag there stays a tap). Let go while
// moving, it glides on, slowing down, until it stops or meets an end; a new
// press catches it. Everything is read from the objects as they are, so
// whatever else moves the content (a panel put back at its first place)
// is simply where the next move starts. A ClipRect beside it clips the
// content to the viewport. Times are real seconds: a list scrolls in a
// paused game too.
class ScrollRect : public DragHandler {
public:
    Ref<GameObject> content;
    bool horizontal = false;
    bool vertical = true;
    float wheelStep = 60;             // canvas pixels a wheel notch
    bool inertia = true;
    float decelerationRate = 0.135f;  // the share of gliding speed left after a second

    // Moves the content by `delta` canvas pixels, within its ends.
    void ScrollBy(Vector2 delta);
    // Gliding speed, canvas pixels a second; zero at rest and while dragged.
    Vector2 velocity() const { return dragging_ ? Vector2{} : velocity_; }
    bool dragging() const { return dragging_; }

    bool DragStarts(Vector2 moved) const override;
    void OnPress(Vector2 at) override;
    void OnBeginDrag(Vector2 pressedAt) override;
    void OnDrag(Vector2 at) override;
    void OnEndDrag(Vector2 at) override;
    void OnScroll(Vector2 notches) override;
    void Update() override;
    void OnDisable() override;

private:
    // How far the content may still move each way along an axis: the
    // viewport and content rectangles, or none when either has no graphic.
    struct Room {
        Vector2 least, most;  // the smallest and largest moves allowed
    };
    std::optional<Room> RoomToMove() const;

    bool dragging_ = false;
    Vector2 lastPointer_;
    Vector2 lastPosition_;  // the content's, at the previous frame of a drag
    Vector2 velocity_;
};

}  // namespace pz
