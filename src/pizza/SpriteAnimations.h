#pragma once
#include "platform/core/Object.h"
#include "platform/scene/Animation.h"

namespace pz {

// The animation players of the preparation steps, one per step, in step order.
// Each plays a state named like its field.
struct SpriteAnimations {
    Ref<Animator> pourFlour;
    Ref<Animator> waterDroping;
    Ref<Animator> oilDroaping;
    Ref<Animator> pourSoda;
    Ref<Animator> layerMixing;
    Ref<Animator> doughRolling;
    Ref<Animator> doughCutting;
};

}  // namespace pz
