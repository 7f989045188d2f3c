#pragma once
#include <string>

#include "state/SceneNames.h"

namespace pz {
class Engine;

// Registers every scene of the game by name.
void RegisterGameScenes(Engine& engine);
// The scene the game starts in.
inline const char* kFirstScene = scene_names::kConsent;
}  // namespace pz
