#pragma once
#include "platform/core/Object.h"
#include "platform/scene/UI.h"

namespace pz {

// Settings of the splash screen, filled when the scene is set up.
struct SplashProperties {
    // The progress bar; required. A weak handle, so a bar that went away reads as none.
    Ref<Image> fillBar;
    // Seconds of game time before the main menu opens, and the time the bar
    // takes to fill. Must be above 0.
    float waitTime = 3;
};

}  // namespace pz
