#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameLoop.h"
#include "script/Options.h"

namespace pz {

class IFrontend;
struct FrontendOptions;

// Makes the window of a run that wants one; null with the reason when it cannot.
using WindowMaker = std::function<std::unique_ptr<IFrontend>(const FrontendOptions&, std::string& error)>;

// The whole program after its name: reads the command line (the usage on
// --help, exit 2 with the usage on a mistake), makes the window unless the
// run is headless (none from `makeWindow` when the build has no window), and
// runs the game. Returns the exit code.
int RunProgram(const std::vector<std::string>& args, const WindowMaker& makeWindow,
               const RunSetup& setup = RunSetup());

// The same program a frame at a time, for a host that owns the loop: Start,
// then Frame until it returns false, then Finish for the exit code.
class ProgramRun {
public:
    ProgramRun();
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // False, with code() the exit code, when the program ends at once: the
    // help, a bad command line, or a run that cannot start.
    bool Start(const std::vector<std::string>& args, const WindowMaker& makeWindow, const RunSetup& setup = RunSetup());
    bool Frame();
    int Finish();
    int code() const { return code_; }

private:
    Options options_;
    std::unique_ptr<IFrontend> frontend_;  // before the run, which uses it, so it goes after
    std::unique_ptr<GameRun> run_;
    int code_ = kExitOk;
};

}  // namespace pz
