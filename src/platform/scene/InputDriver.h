#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace pz {

class Engine;
class GameObject;

// Input played into an engine one event a frame, the way a finger or a
// keyboard gives it. Tests, scripts and the autoplay all play input through
// here, so a tap or a drag is the same gesture wherever it comes from.
struct InputEvent {
    enum class Kind { Press, Move, Release, Key, Text, Wheel };
    Kind kind = Kind::Move;
    // Where a press, a move or a wheel turn goes; a release without a point
    // lets go where the pointer already is.
    std::optional<Vector2> at;
    std::string text;  // the key's name, or the characters typed
    Vector2 notches;   // a wheel turn
};

// Events in the order they are played, one a frame.
using Gesture = std::vector<InputEvent>;

namespace Gestures {

// How far a drag moves the pointer in one frame, in screen pixels: small
// enough that a trigger on the way sees the dragged object pass.
inline constexpr float kDragStep = 20.0f;

Gesture Press(Vector2 at);
Gesture Move(Vector2 to);
Gesture Release();
// Press, then release at the same point on the next frame.
Gesture Tap(Vector2 at);
Gesture Tap(const GameObject& target);
// Press on the first point, move through every later one in steps of at most
// `step` pixels (1 at the least; at least one move a leg, the last exactly on
// the point),
// release on the last. No points, no gesture.
Gesture DragAlong(std::span<const Vector2> points, float step = kDragStep);
Gesture Drag(Vector2 from, Vector2 to, float step = kDragStep);
Gesture Drag(const GameObject& from, const GameObject& to, float step = kDragStep);
// Moves only, `frames` of them (at least one), evenly from `from`, the last on `to`.
Gesture Glide(Vector2 from, Vector2 to, int frames);
Gesture Key(const std::string& name);
// The pointer moves to `at` and the wheel turns there (y up: away from the player).
Gesture Wheel(Vector2 at, Vector2 notches);
Gesture Text(const std::string& utf8);

}  // namespace Gestures

// Plays one gesture at a time. The caller steps the engine between feeds.
class InputDriver {
public:
    // Starts `gesture`, dropping whatever was left of the one before.
    void Play(Gesture gesture);
    // Queues the next event into `engine` for the coming frame; false, with
    // nothing queued, once the gesture is over.
    bool Feed(Engine& engine);
    bool playing() const { return next_ < gesture_.size(); }
    // Events played so far of the current gesture.
    std::size_t played() const { return next_; }

private:
    Gesture gesture_;
    std::size_t next_ = 0;
};

}  // namespace pz
