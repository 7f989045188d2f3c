#pragma once
#include "platform/core/Object.h"
#include "platform/scene/UI.h"

namespace pz {

// A normal level's card: a button with the card face as its image and the
// level number as a text label on its first child.
struct NormalLevelProperties {
    Ref<Button> gamelLevel;
};

}  // namespace pz
