#include "platform/scene/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/scene/UI.h"

namespace pz {

namespace {

// Below this a glide has stopped, canvas pixels a second.
constexpr float kRestSpeed = 10;
// How quickly the measured speed follows the finger's, per second.
constexpr float kSpeedFollow = 10;

// The moves along one axis that keep the content over the whole viewport;
// none when it is no bigger than the viewport.
void AxisRoom(float view, float viewSize, float at, float size, bool on, float& least, float& most) {
    least = most = 0;
    if (!on || size <= viewSize) return;
    least = (view + viewSize * 0.5f) - size * 0.5f - at;  // down (left) until its top (right) edge meets the viewport's
    most = (view - viewSize * 0.5f) + size * 0.5f - at;   // up (right) until its bottom (left) edge does
}

}  // namespace

std::optional<ScrollRect::Room> ScrollRect::RoomToMove() const {
    const Graphic* view = gameObject().GetComponent<Graphic>();
    const Graphic* list = content ? content->GetComponent<Graphic>() : nullptr;
    if (!view || !list) return std::nullopt;
    Rect v = view->canvasRect(), c = list->canvasRect();
    Room r;
    AxisRoom(v.center.x, v.size.x, c.center.x, c.size.x, horizontal, r.least.x, r.most.x);
    AxisRoom(v.center.y, v.size.y, c.center.y, c.size.y, vertical, r.least.y, r.most.y);
    return r;
}

void ScrollRect::ScrollBy(Vector2 delta) {
    std::optional<Room> room = RoomToMove();
    GameObject* c = content.get();
    if (!room || !c) return;
    Vector2 d{std::clamp(delta.x, room->least.x, room->most.x), std::clamp(delta.y, room->least.y, room->most.y)};
    if (d == Vector2{}) return;
    Vector3 p = c->position();
    c->SetPosition({p.x + d.x, p.y + d.y, p.z});
}

// Only a way the list can go makes a drag; any other stays the button's.
bool ScrollRect::DragStarts(Vector2 moved) const {
    std::optional<Room> room = RoomToMove();
    if (!room) return false;
    Vector2 along{room->most.x > room->least.x ? moved.x : 0, room->most.y > room->least.y ? moved.y : 0};
    return along.Length() > dragThreshold;
}

void ScrollRect::OnPress(Vector2) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(Vector2 pressedAt) {
    dragging_ = true;
    lastPointer_ = pressedAt;  // the list moves from where the finger came down
    velocity_ = {};
    if (GameObject* c = content.get()) lastPosition_ = c->position().xy();
}

void ScrollRect::OnDrag(Vector2 at) {
    if (!dragging_) return;
    ScrollBy(at - lastPointer_);
    lastPointer_ = at;
}

void ScrollRect::OnEndDrag(Vector2) {
    dragging_ = false;
    if (!inertia) velocity_ = {};
}

void ScrollRect::OnScroll(Vector2 notches) {
    velocity_ = {};
    // Turning the wheel towards the player brings what is below (or, in a
    // list that only goes sideways, what is to the right) into view.
    Vector2 n = notches;
    if (!vertical && horizontal && n.x == 0) n = {-n.y, 0};
    ScrollBy(Vector2{-n.x, -n.y} * wheelStep);
}

void ScrollRect::Update() {
    GameObject* c = content.get();
    float dt = Time::unscaledDeltaTime();
    if (!c || dt <= 0) return;
    Vector2 now = c->position().xy();
    if (dragging_) {
        // The finger's speed, smoothed, so a flick is measured by its last frames.
        Vector2 frame = (now - lastPosition_) * (1 / dt);
        velocity_ = velocity_ + (frame - velocity_) * std::min(1.0f, dt * kSpeedFollow);
        lastPosition_ = now;
        return;
    }
    if (velocity_ == Vector2{}) return;
    velocity_ = velocity_ * std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    if (velocity_.Length() < kRestSpeed) {
        velocity_ = {};
        return;
    }
    Vector2 wanted = velocity_ * dt;
    ScrollBy(wanted);
    Vector2 moved = c->position().xy() - now;
    // Met an end: nothing left to glide that way.
    if (std::fabs(moved.x) < std::fabs(wanted.x) * 0.5f) velocity_.x = 0;
    if (std::fabs(moved.y) < std::fabs(wanted.y) * 0.5f) velocity_.y = 0;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

}  // namespace pz
