#pragma once
#include <string>

#include "platform/scene/Rendering.h"

namespace pz {

// One promoted game of the downloaded list.
struct GamesData {
    std::string appVersion;  // not read by the game
    std::string appName;     // also the file name of its icon
    std::string appLink;     // opened when its icon is clicked
    Sprite appIcon;          // unset until its download succeeded
};

}  // namespace pz
