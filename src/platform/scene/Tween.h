#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/Ease.h"

namespace pz {

class GameObject;

// One value of a tween settings table: a number, a switch, a name (of an ease
// or a loop) or one of the facility's own ease values.
class TweenValue {
public:
    TweenValue(float v) : v_(v) {}
    TweenValue(double v) : v_(float(v)) {}
    TweenValue(int v) : v_(float(v)) {}
    TweenValue(bool v) : v_(v) {}
    TweenValue(const char* v) : v_(std::string(v ? v : "")) {}
    TweenValue(std::string v) : v_(std::move(v)) {}
    TweenValue(EaseType v) : v_(v) {}

    const float* number() const { return std::get_if<float>(&v_); }
    const bool* flag() const { return std::get_if<bool>(&v_); }
    const std::string* text() const { return std::get_if<std::string>(&v_); }
    const EaseType* ease() const { return std::get_if<EaseType>(&v_); }

private:
    std::variant<float, bool, std::string, EaseType> v_;
};

// An ordered table of named settings. Keys match whatever their letter case
// ("easetype" and "easeType" are one key); a key given twice keeps the later value.
class TweenArgs {
public:
    using Entry = std::pair<std::string, TweenValue>;
    TweenArgs() = default;
    TweenArgs(std::initializer_list<Entry> entries) : entries_(entries) {}

    TweenArgs& Add(std::string key, TweenValue value) {
        entries_.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    const TweenValue* Find(std::string_view key) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

// The tween facility: moves, rotates or scales a scene object toward a target
// over time. Each motion is a Tween component on its object - the handle -
// which can be read, given a repeat delay, and removed to stop the motion.
//
// Settings (keys in any letter case):
//   "x", "y", "z"      target per axis (number); a missing axis is left alone.
//   "time"             seconds for one run (number), 1 when missing. 0 or less
//                      (or under 10 microseconds) puts the object on the target
//                      at the next advance and ends the motion, whatever the loop.
//   "easetype"         an ease name (see Ease.h) or an EaseType value; linear
//                      when missing.
//   "looptype"         "none" (ends at the target), "loop" (jumps back to the
//                      start and runs again), "pingPong" (runs back and forth);
//                      none when missing.
//   "islocal"          switch: position and rotation relative to the parent;
//                      world space when missing. Scale is always local.
//   "ignoretimescale"  switch: the motion runs on real time, not game time.
//   "rotation"         rotate only (number n): the axis values count turns of n
//                      degrees each, made from where the object is, so 360 makes
//                      them full turns.
// Rotation: without "rotation" the axis values are target angles in degrees;
// but a rotate that names one axis alone is a spin and its value counts full
// turns (360 degrees) made from where the object is (the appear effect's
// "y" -> 2 is two turns). The start angles are taken into -180..180 first (the
// same orientation), so a rotate to 360 always turns once and repeated spins
// never pile up huge angles. Only the named axes are written.
// Bad input never throws: an unknown ease or loop name, an unknown key or a
// value of the wrong kind logs one warning each and the default is used;
// a negative time warns and counts as 0; a null object warns and gives null.
//
// Timing: motions advance in the late phase of a frame (after routines), by
// that frame's game delta (or real delta with "ignoretimescale"). A motion
// handed over during frame N first moves in the late phase of frame N+1; its
// start values are those of the object at the hand-over. A motion pauses while
// its object is inactive. Starting a motion of a kind on an object that
// already runs one of that kind removes the older one first.
class Tween : public Component {
public:
    enum class Kind { Move, Rotate, Scale };
    enum class Loop { none, loop, pingPong };

    static Tween* MoveTo(GameObject* go, const TweenArgs& args);
    static Tween* RotateTo(GameObject* go, const TweenArgs& args);
    static Tween* ScaleTo(GameObject* go, const TweenArgs& args);

    // The running motions on an object, oldest first (the order they were started).
    static std::vector<Tween*> HandlesOn(const GameObject& go);
    // Stops the motion at once (it neither moves nor is found again); the
    // component goes away at the end of the frame.
    static void Remove(Tween* tween);
    static void RemoveAll(const GameObject& go);

    // "move", "rotate" or "scale".
    const std::string& type() const { return type_; }
    Kind kind() const { return kind_; }
    // Seconds the object rests where a run ended before the next repetition
    // begins; read at the end of every run, so writing it while the motion runs
    // sets the next pause. Not used by a motion that does not loop.
    float delay = 0;

    float time() const { return time_; }
    EaseType ease() const { return ease_; }
    Loop loopType() const { return loop_; }
    bool isLocal() const { return local_; }
    bool ignoreTimeScale() const { return realTime_; }
    Vector3 from() const { return from_; }
    Vector3 to() const { return to_; }
    bool stopped() const { return stopped_; }

    static const char* LoopName(Loop loop);
    static bool LoopFromName(std::string_view name, Loop& out);

    void LateUpdate() override;

private:
    static Tween* Begin(GameObject* go, Kind kind, const TweenArgs& args);
    void Advance(float seconds);
    void ApplyAt(float share);  // share of the current run, 0..1
    void Finish();

    Kind kind_ = Kind::Move;
    std::string type_ = "move";
    Vector3 from_, to_;
    bool axes_[3] = {false, false, false};  // the axes this motion writes
    float time_ = 1;
    EaseType ease_ = EaseType::linear;
    Loop loop_ = Loop::none;
    bool local_ = false;
    bool realTime_ = false;

    long long startFrame_ = 0;
    float elapsed_ = 0;  // in the current run
    float rest_ = 0;     // left of the pause between runs
    bool resting_ = false;
    bool forward_ = true;  // ping-pong direction
    bool stopped_ = false;
};

}  // namespace pz
