#pragma once
#include "platform/core/Object.h"
#include "platform/scene/Audio.h"

namespace pz {

// countDownSFX plays on every timer tick.
struct GamePlay_Sounds {
    Ref<AudioSource> bgMusic, defaultBtnSFX, winSFX, loseSFX, gameCompleteSFX, countDownSFX;
};

}  // namespace pz
