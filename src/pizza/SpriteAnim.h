#pragma once
#include "platform/core/Object.h"
#include "platform/scene/Animation.h"

namespace pz {

// The animation players of the cooking steps. `pourTomato` plays the state
// "pourTomatos" and `spoon` plays "MixingLayers"; the others play their own name.
struct SpriteAnim {
    Ref<Animator> stoveOn;
    Ref<Animator> pourOil;
    Ref<Animator> pourOnion;
    Ref<Animator> pourTomato;
    Ref<Animator> pourChilli;
    Ref<Animator> pourSoda;
    Ref<Animator> spoon;
};

}  // namespace pz
