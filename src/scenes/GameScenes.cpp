#include "scenes/GameScenes.h"

#include "platform/Engine.h"

namespace pz {

void RegisterGameScenes(Engine& engine) {
    (void)engine;  // scenes are added as they are built
}

}  // namespace pz
