#pragma once
#include <string>

namespace pz {
class Engine;

// Registers every scene of the game by name.
void RegisterGameScenes(Engine& engine);
// The scene the game starts in.
inline const char* kFirstScene = "Consent";
}  // namespace pz
