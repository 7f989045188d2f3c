#pragma once
#include "platform/Object.h"
#include "platform/UI.h"

namespace pz {

// The three stat bars of player selection.
struct PlayerStats {
    Ref<Image> healthFill, damageFill, rangeFill;
};

}  // namespace pz
