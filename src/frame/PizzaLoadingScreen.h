#pragma once
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/scene/UI.h"

namespace pz {

// The pizza chain's loading screen: empties the bar, fills it by (frame time
// in game seconds / 3) each frame and, on the first frame that finds it full,
// loads `scene` plainly. Without a bar it still leads on after 3 game seconds.
// Run it with the caller's StartCoroutine, after showing the loading panel.
Routine PizzaLoadingScreen(Ref<Image> fillBar, std::string scene, std::string owner);

inline constexpr float kPizzaLoadingSeconds = 3;

}  // namespace pz
