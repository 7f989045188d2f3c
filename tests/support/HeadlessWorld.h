#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/InputDriver.h"
#include "platform/scene/ObjectPath.h"

namespace pz::test {

// A private data folder removed when the test ends.
struct TempDir {
    TempDir();
    ~TempDir();
    std::string path;
};

// Puts every process-wide object back to how a fresh process finds it
// (ProcessState::ResetAll); made first in every test world, before its engine.
struct FreshProcess {
    FreshProcess();
};

// A fresh headless engine with its own data folder, stepped at a fixed 1/60 s.
// Input goes through the same InputDriver as scripts: one event a frame.
// Each world starts as a fresh process would: nothing process-wide remembers
// an earlier test, so no test resets a singleton itself.
class HeadlessWorld : private FreshProcess {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    HeadlessWorld();

    Engine engine;
    TempDir data;
    LogCapture log;

    // As if the game started again in this world: every process-wide object
    // as a fresh process finds it (services a test installed included); the
    // engine, its data folder and the objects of its scenes stay.
    void NewProcess();

    void Step(int frames = 1);
    // Steps whole frames until `seconds` of real time have passed.
    void StepSeconds(double seconds);
    // Steps frames until `done` holds, at most `seconds` of frame time; false
    // when it never did.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10);
    // The same with a deadline on the wall clock, for answers that other
    // threads bring (they come in real time, not in frame time).
    bool StepUntilInRealTime(const std::function<bool()>& done, double seconds);
    // Loads a registered scene now (applies at the end of one frame).
    void Load(const std::string& scene);
    // Builds an empty scene named `name` and makes it active, for unit tests.
    Scene& EmptyScene(const std::string& name = "Test");

    GameObject* Find(const std::string& path) const;   // fails the test when absent
    void Click(const std::string& path);                // press and release over its middle, one frame each
    void Press(Vector2 screen);
    void Move(Vector2 screen);
    void Release();
    // Press over `from`, move to `to` Gestures::kDragStep pixels a frame,
    // release there; triggers on the way see every step.
    void Drag(const std::string& from, const std::string& to);
    void Drag(GameObject& from, GameObject& to);
    // Press on the first point, through each in turn, release on the last.
    void DragAlong(const std::vector<Vector2>& points);
    // Moves the pointer (held or not) from where it is to `to` in `frames`
    // frames, so a test can look between the legs of a drag.
    void GlideTo(Vector2 to, int frames);
    void GlideTo(GameObject& target, int frames);
    // Plays any gesture, one event a frame; `afterFrame` (when set) runs after
    // each of its frames with the number of events played so far.
    void Play(const Gesture& gesture, const std::function<void(std::size_t)>& afterFrame = {});

private:
    InputDriver input_;
};

}  // namespace pz::test
