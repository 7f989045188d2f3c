#pragma once
#include "platform/core/Object.h"
#include "platform/scene/UI.h"

namespace pz {

// The three stat bars of player selection.
struct PlayerStats {
    Ref<Image> healthFill, damageFill, rangeFill;
};

}  // namespace pz
