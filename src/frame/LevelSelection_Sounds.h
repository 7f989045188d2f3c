/*
 * Plain bundle of audio source handles for level selection, without playback logic.
 */
#pragma once
#include "platform/core/Object.h"
#include "platform/scene/Audio.h"

namespace pz {

struct LevelSelection_Sounds {
    Ref<AudioSource> bgMusic, defaultBtnSFX, nextBtnSFX, backBtnSFX, selectionBtnSFX, buyingBtnSFX;
};

}  // namespace pz
