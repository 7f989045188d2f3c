#pragma once
#include "platform/Audio.h"
#include "platform/Object.h"

namespace pz {

struct PlayerSelection_Sounds {
    Ref<AudioSource> bgMusic, defaultBtnSFX, nextBtnSFX, backBtnSFX, selectionBtnSFX, purchasingSFX;
};

}  // namespace pz
