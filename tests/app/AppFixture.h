#pragma once
#include <string>
#include <vector>

#include "app/GameLoop.h"
#include "platform/services/Frontend.h"
#include "platform/services/System.h"
#include "support/HeadlessWorld.h"

namespace pz::apptest {

// Scenes of the runner tests:
//   "Play": MainCamera; Canvas with Title "Hello", Counter (taps of Button),
//           Button (its Label "Tap"), GoButton (loads "Other"), Hidden (inactive,
//           child Inner "secret"), Field (an InputField, echoed into Field/Shown),
//           Status (what happened: "dropped", "escape"), Frames (Update count);
//           Row with three "Item" sprites that turn red when tapped; Piece, a
//           collider that follows a drag; Plate, a trigger that Piece reports.
//   "Other": one object "Marker".
//   "Signal": raises SIGINT on its third frame.
//   "Dice": rolls Random::Range(0, 2^30) at its start into Rolled().
// Key "q" quits and key "o" opens an address in "Play".
void RegisterTestScenes(Engine& engine);
// Frames the "Play" scene has run in the last AppRun (its Update count).
int& FramesSeen();
int& Rolled();

struct RunResult {
    int code = -1;
    std::string out, err;
};

// One run of the program (RunProgram: the command line, then RunGame) on the
// test scenes, in a fresh data folder: in `frontend` when one is given, else
// with --headless. `script` (when not empty) is written to a file and passed
// with --script; a command line it refuses gives exit code 2.
class AppRun {
public:
    RunResult Run(std::vector<std::string> args, const std::string& script = "", IFrontend* frontend = nullptr);
    test::TempDir data;
    std::string scriptPath() const { return data.path + "/run.script"; }
};

// One run of a table and what it must give.
struct RunCase {
    const char* name;
    std::vector<std::string> args;
    std::string script;        // empty: no --script
    int code;
    std::string out;           // the whole standard output
    std::string errHas = "";   // a fragment of standard error; empty: it must be empty
    std::string errLacks = ""; // a fragment standard error must not hold
};
// Runs each case in its own AppRun and checks it, naming the case on failure.
void ExpectRuns(const std::vector<RunCase>& cases);

// A window stand-in that records what the loop asked of it, in order.
class FakeFrontend : public IFrontend {
public:
    bool PumpEvents(Engine&) override;
    void Render(Engine&) override { calls.push_back("render"); }
    void Present() override { calls.push_back("present"); }
    bool SaveScreenshot(const std::string& path) override {
        calls.push_back("screenshot " + path);
        return screenshotWorks;
    }
    double FrameSeconds() override {
        calls.push_back("frame");
        return frameSeconds;
    }
    ISystemServices& system() override { return systemServices; }
    std::vector<std::function<void()>> PreloadTasks(Scene&) override { return {}; }

    int pumpsBeforeClose = -1;  // -1: never closes
    double frameSeconds = 0.05;
    bool screenshotWorks = true;
    RecordingSystem systemServices;
    std::vector<std::string> calls;
    int steps() const;  // how many frames were stepped (FrameSeconds calls)
};

}  // namespace pz::apptest
