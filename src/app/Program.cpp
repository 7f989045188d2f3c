/*
 * Carries a run from the command line to its exit code. Start parses the options, opens a window
 * if one is wanted and possible, and hands both to a GameRun; Frame and Finish then pass through
 * to that run. RunProgram drives the three in order for callers without a loop of their own.
 */
#include "app/Program.h"

#include <ostream>

#include "app/Services.h"
#include "platform/services/Frontend.h"
#include "script/Options.h"

namespace pz {

ProgramRun::ProgramRun() = default;
// Defined here, where IFrontend is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
ProgramRun::~ProgramRun() = default;

bool ProgramRun::Start(const std::vector<std::string>& args, const WindowMaker& makeWindow, const RunSetup& setup) {
    std::ostream& err = *setup.err;
    std::string error;
    switch (ParseOptions(args, options_, error)) {
        case ParseResult::Help:
            *setup.out << UsageText() << std::flush;
            code_ = kExitOk;
            return false;
        case ParseResult::Error:
            err << "pizza-game: " << error << "\n" << UsageText() << std::flush;
            code_ = kExitUsage;
            return false;
        case ParseResult::Run:
            break;
    }

    if (!options_.headless) {
        if (makeWindow) {
            FrontendOptions window;
            window.assetsDir = AssetsFolder();
            window.fullscreen = options_.fullscreen;
            frontend_ = makeWindow(window, error);
            // Not fatal: frontend_ stays null, and the run gets that null pointer.
            if (!frontend_) err << "pizza-game: no window (" << error << "); running headless\n";
        } else {
            err << "pizza-game: this build has no window; running headless\n";
        }
    }
    run_ = std::make_unique<GameRun>(options_, frontend_.get(), setup);
    if (!run_->Start()) {
        code_ = run_->code();
        return false;
    }
    return true;
}

// Without a run this is false, so a frame loop ends at once.
bool ProgramRun::Frame() { return run_ && run_->Frame(); }

int ProgramRun::Finish() {
    if (run_) code_ = run_->Finish();
    return code_;
}

int RunProgram(const std::vector<std::string>& args, const WindowMaker& makeWindow, const RunSetup& setup) {
    ProgramRun program;
    // A failed Start already has its code, so Finish is skipped.
    if (!program.Start(args, makeWindow, setup)) return program.code();
    while (program.Frame()) {
    }
    return program.Finish();
}

}  // namespace pz
