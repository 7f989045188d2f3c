#pragma once
#include <cstdint>
#include <iosfwd>
#include <random>
#include <string>

#include "platform/scene/InputDriver.h"

namespace pz {

class Engine;

// A child let loose on the game: random taps, presses, drags and releases,
// some at a child's pace, some in a fast burst, half aimed at the controls
// on screen and half anywhere, from a seed so a run can be played again.
// It fails the run (exit 1, naming the seed) when the screen shows no control
// a child can use for kSoftLockSeconds of game time, or the save file is not
// whole; a crash or a sanitizer report ends the program on its own. A quit
// the game asks for (the exit button) is let go, and the play goes on. The frame
// loop calls BeforeFrame once before each frame, as it does the autoplay.
class Monkey {
public:
    enum class Status { NeedsFrame, Finished, Failed };
    static constexpr double kSoftLockSeconds = 10;

    Monkey(double seconds, std::uint32_t seed, std::ostream& out, std::ostream& err);

    Status BeforeFrame(Engine& engine, double loopTime);
    int exitCode() const { return exitCode_; }
    bool finished() const { return finished_; }

    // Whether a press anywhere on screen now reaches something a child can
    // use: a button, a text field, a list to scroll, an item to drag, a bite.
    static bool HasUsableControl(Engine& engine);

private:
    void NextGesture(Engine& engine);
    bool SaveFileIsWhole(std::string& why) const;
    Status Fail(const std::string& scene, double loopTime, const std::string& why);

    double seconds_;
    std::uint32_t seed_;
    std::ostream& out_;
    std::ostream& err_;
    std::mt19937 rng_;
    InputDriver input_;
    int exitCode_ = 0;
    bool finished_ = false;

    std::string scene_;
    std::string scenesSeen_;
    double lastUsable_ = 0;   // game time a control was last on screen
    double nextGesture_ = 0;  // game time the next gesture starts
    double fastUntil_ = 0;    // a burst of quick gestures runs until then
    double nextCheck_ = 0;
    int gestures_ = 0;
    int quits_ = 0;
};

}  // namespace pz
