#pragma once
#include <string>

namespace pz {

class Engine;
struct Options;

// The game's assets/ folder: $PIZZA_ASSETS when set, else the source tree's.
std::string AssetsFolder();

// Start-up services of one run (ad networks and the like) go in here, before
// the first scene loads.
void InstallServices(Engine& engine, const Options& options);

}  // namespace pz
