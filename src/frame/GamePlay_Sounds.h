#pragma once
#include "platform/Audio.h"
#include "platform/Object.h"

namespace pz {

// countDownSFX plays on every timer tick.
struct GamePlay_Sounds {
    Ref<AudioSource> bgMusic, defaultBtnSFX, winSFX, loseSFX, gameCompleteSFX, countDownSFX;
};

}  // namespace pz
