#pragma once
#include <string>

namespace pz {

class Engine;

// The game's assets/ folder: $PIZZA_ASSETS when set, else the source tree's.
// The one place that decides it; the run hands it to the engine and the window.
std::string AssetsFolder();

// Start-up services of one run (ad networks and the like) go in here, before
// the first scene loads and after the engine has its assets folder.
void InstallServices(Engine& engine);

}  // namespace pz
