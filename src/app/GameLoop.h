#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace pz {

class Engine;
class IFrontend;
struct Options;

// Exit codes of a run.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a script expectation, the screenshot, or a run cut short
inline constexpr int kExitUsage = 2;   // bad command line, unknown scene, a script that cannot run
// A signal that stops a run before its script ended gives 128 + the signal's number.

// What a run is made of besides its options; tests swap the scenes and the streams.
struct RunSetup {
    RunSetup();
    std::function<void(Engine&)> registerScenes;  // the game's scenes
    std::string firstScene;                       // where a run starts without --scene
    bool installServices = true;
    std::ostream* out;  // scene lines and script output
    std::ostream* err;  // the program's own complaints (the debug log has its own sink)
};

// One run of the game: builds the engine, then runs the frame loop until the
// script, --seconds, a quit, a closed window or Ctrl+C ends it. `frontend` is
// the window, or null to run headless at fixed 1/60 s frames. Returns the exit code.
int RunGame(const Options& options, IFrontend* frontend, const RunSetup& setup = RunSetup());

// The same run a frame at a time, for a host that owns the loop (a browser
// page calls Frame once per animation frame): Start, then Frame until it
// returns false, then Finish for the exit code. `frontend` outlives the run.
class GameRun {
public:
    GameRun(const Options& options, IFrontend* frontend, const RunSetup& setup = RunSetup());
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Reads the script, takes the data folder, builds the first scene. False
    // (with code() the exit code) when the run cannot start.
    bool Start();
    // One pass of the loop: input, the script or autoplay, one engine step,
    // the picture. False once the run has ended; Finish then.
    bool Frame();
    // What is left after the last frame: messages on a run cut short, the
    // recording, the screenshot. Returns the exit code.
    int Finish();
    int code() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace pz
