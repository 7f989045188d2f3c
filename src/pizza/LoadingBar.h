#pragma once
#include <string>

#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/UI.h"

namespace pz {

// The loading screen of the pizza chain: the bar starts empty, grows by a
// third of each frame's game time and, on the first frame that finds it full,
// `scene` is loaded plainly. A station without a bar goes on at once and says so.
Routine LoadingBar(Ref<Image> bar, std::string scene, std::string who);

}  // namespace pz
