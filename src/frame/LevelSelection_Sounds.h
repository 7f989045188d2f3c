#pragma once
#include "platform/Audio.h"
#include "platform/Object.h"

namespace pz {

struct LevelSelection_Sounds {
    Ref<AudioSource> bgMusic, defaultBtnSFX, nextBtnSFX, backBtnSFX, selectionBtnSFX, buyingBtnSFX;
};

}  // namespace pz
