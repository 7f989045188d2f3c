#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameLoop.h"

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

}  // namespace pz
