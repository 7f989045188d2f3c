#include "app/Program.h"

#include <ostream>

#include "app/Services.h"
#include "platform/services/Frontend.h"
#include "script/Options.h"

namespace pz {

int RunProgram(const std::vector<std::string>& args, const WindowMaker& makeWindow, const RunSetup& setup) {
    std::ostream& err = *setup.err;
    Options options;
    std::string error;
    switch (ParseOptions(args, options, error)) {
        case ParseResult::Help:
            *setup.out << UsageText() << std::flush;
            return kExitOk;
        case ParseResult::Error:
            err << "pizza-game: " << error << "\n" << UsageText() << std::flush;
            return kExitUsage;
        case ParseResult::Run:
            break;
    }

    std::unique_ptr<IFrontend> frontend;
    if (!options.headless) {
        if (makeWindow) {
            FrontendOptions window;
            window.assetsDir = AssetsFolder();
            window.fullscreen = options.fullscreen;
            frontend = makeWindow(window, error);
            if (!frontend) err << "pizza-game: no window (" << error << "); running headless\n";
        } else {
            err << "pizza-game: this build has no window; running headless\n";
        }
    }
    return RunGame(options, frontend.get(), setup);
}

}  // namespace pz
