#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/scene/Rendering.h"

namespace pz {

// One player character of level play; controls and camera may be absent.
struct Gameplay_PlayerProps {
    Ref<GameObject> player, playerControls, playerCamera;
    std::vector<Texture> playerTextures;  // by texture index
};

}  // namespace pz
