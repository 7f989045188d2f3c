/*
 * Builds gestures as plain event lists and plays them through the engine's input queues. The
 * Gestures functions return data; InputDriver holds one list and next_, the index of the event to
 * play. Each Feed hands over one event, so the caller has to step the engine between calls for
 * events to land on separate frames.
 */
#include "platform/scene/InputDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/scene/ObjectPath.h"

namespace pz {

namespace Gestures {

namespace {

InputEvent Event(InputEvent::Kind kind, std::optional<Vector2> at, std::string text = {}) {
    InputEvent e;
    e.kind = kind;
    e.at = at;
    e.text = std::move(text);
    return e;
}

constexpr int kMaxLegSteps = 100000;

// Moves from `from` to `to` in steps of at most `step`, at least one.
void AppendLeg(Gesture& g, Vector2 from, Vector2 to, float step) {
    // The slack keeps a leg of exactly N steps from rounding up to N + 1; a
    // point far off (or not a number) gets a bounded leg, not an endless one.
    double wanted = std::ceil(double((to - from).Length()) / std::max(double(step), 1.0) - 1e-6);
    // With a step of 20, 60 pixels make 3 moves and 61 make 4 of 15.25 each. A zero or NaN length
    // fails the first test and gives 1; an infinite one gives the cap.
    int steps = wanted >= 1 && wanted <= kMaxLegSteps ? int(wanted) : (wanted > 1 ? kMaxLegSteps : 1);
    for (int i = 1; i < steps; ++i)
        g.push_back(Event(InputEvent::Kind::Move, from + (to - from) * (float(i) / float(steps))));
    // The end is pushed as given, not interpolated, so rounding cannot make the leg miss it.
    g.push_back(Event(InputEvent::Kind::Move, to));
}

}  // namespace

Gesture Press(Vector2 at) { return {Event(InputEvent::Kind::Press, at)}; }
Gesture Move(Vector2 to) { return {Event(InputEvent::Kind::Move, to)}; }
Gesture Release() { return {Event(InputEvent::Kind::Release, std::nullopt)}; }

Gesture Tap(Vector2 at) { return {Event(InputEvent::Kind::Press, at), Event(InputEvent::Kind::Release, at)}; }
// The target's screen point is read while the gesture is built; a target that moves afterwards is
// not followed.
Gesture Tap(const GameObject& target) { return Tap(ScreenPointOf(target)); }

Gesture DragAlong(std::span<const Vector2> points, float step) {
    Gesture g;
    if (points.empty()) return g;
    g.push_back(Event(InputEvent::Kind::Press, points.front()));
    // A single point has no legs, so it gets one move on the spot between press and release.
    if (points.size() == 1) AppendLeg(g, points.front(), points.front(), step);
    for (size_t i = 1; i < points.size(); ++i) AppendLeg(g, points[i - 1], points[i], step);
    g.push_back(Event(InputEvent::Kind::Release, points.back()));
    return g;
}

Gesture Drag(Vector2 from, Vector2 to, float step) {
    const Vector2 points[] = {from, to};
    return DragAlong(points, step);
}

Gesture Drag(const GameObject& from, const GameObject& to, float step) {
    return Drag(ScreenPointOf(from), ScreenPointOf(to), step);
}

Gesture Glide(Vector2 from, Vector2 to, int frames) {
    Gesture g;
    // Keeps the divisor above zero. Four frames from 0 to 100 move to 25, 50, 75 and 100; the
    // starting point itself is not sent.
    frames = std::max(frames, 1);
    for (int i = 1; i < frames; ++i)
        g.push_back(Event(InputEvent::Kind::Move, from + (to - from) * (float(i) / float(frames))));
    g.push_back(Event(InputEvent::Kind::Move, to));
    return g;
}

Gesture Key(const std::string& name) { return {Event(InputEvent::Kind::Key, std::nullopt, name)}; }
Gesture Text(const std::string& utf8) { return {Event(InputEvent::Kind::Text, std::nullopt, utf8)}; }

Gesture Wheel(Vector2 at, Vector2 notches) {
    InputEvent e = Event(InputEvent::Kind::Wheel, at);
    e.notches = notches;
    return {e};
}

}  // namespace Gestures

void InputDriver::Play(Gesture gesture) {
    gesture_ = std::move(gesture);
    next_ = 0;
}

bool InputDriver::Feed(Engine& engine) {
    if (!playing()) return false;
    const InputEvent& e = gesture_[next_++];
    using K = InputEvent::Kind;
    using P = PointerEvent::Kind;
    switch (e.kind) {
        case K::Press: engine.QueuePointer({P::Press, e.at.value_or(engine.pointerPosition())}); break;
        case K::Move: engine.QueuePointer({P::Move, e.at.value_or(engine.pointerPosition())}); break;
        // A release without a point takes the engine's pointer position at the time it is fed, not
        // when the gesture was built.
        case K::Release: engine.QueuePointer({P::Release, e.at.value_or(engine.pointerPosition())}); break;
        case K::Key: engine.QueueKeyUp(e.text); break;
        case K::Text: engine.QueueText(e.text); break;
        case K::Wheel:
            // The move goes in ahead of the wheel within the same Feed, so a wheel event with a
            // point queues two inputs but counts once in played().
            if (e.at) engine.QueuePointer({P::Move, *e.at});
            engine.QueueWheel(e.notches);
            break;
    }
    return true;
}

}  // namespace pz
