#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/scene/InputDriver.h"
#include "script/Script.h"

namespace pz {

class Engine;
class GameObject;

// Plays a script against a running engine. The frame loop calls BeforeFrame
// once before each frame: it runs the commands that need no frame at once and
// stops at the next one that does (an input command takes one frame, a click
// two, a drag one a step of Gestures::kDragStep pixels; wait and frames run
// the loop). Input is played through the same InputDriver the tests use; the
// raw input of a recording is queued straight into the coming frame, and the
// `frames` after it plays that frame.
// Output of print, tree and save goes to `out`; failures go to `err` with the
// script's line number.
class ScriptRunner {
public:
    enum class Status { NeedsFrame, Finished, Failed };
    // A failed expectation; a command that cannot run (a path naming no object).
    static constexpr int kExpectFailed = 1;
    static constexpr int kCannotRun = 2;

    ScriptRunner(std::vector<ScriptCommand> commands, std::ostream& out, std::ostream& err);

    // `loopTime` is the game-loop seconds run so far (what `wait` counts).
    Status BeforeFrame(Engine& engine, double loopTime);
    int exitCode() const { return exitCode_; }
    // The line of the command running now (0 before the first).
    int line() const;
    bool finished() const { return finished_; }

private:
    bool Begin(const ScriptCommand& cmd, Engine& engine, double loopTime);
    bool Continue(Engine& engine, double loopTime);
    GameObject* Resolve(const ScriptCommand& cmd, Engine& engine, const std::string& path);
    void Fail(const ScriptCommand& cmd, int code, const std::string& what);
    void ExpectFailed(const ScriptCommand& cmd, const std::string& found);

    std::vector<ScriptCommand> commands_;
    std::ostream& out_;
    std::ostream& err_;
    size_t next_ = 0;
    const ScriptCommand* current_ = nullptr;
    bool active_ = false;  // the current command still needs frames
    bool finished_ = false;
    int exitCode_ = 0;

    // State of the command in progress.
    double until_ = 0;
    std::uint64_t framesLeft_ = 0;
    InputDriver input_;
};

}  // namespace pz
