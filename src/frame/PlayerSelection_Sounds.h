/*
 * Plain bundle of audio source handles for player selection, without playback logic.
 */
#pragma once
#include "platform/core/Object.h"
#include "platform/scene/Audio.h"

namespace pz {

struct PlayerSelection_Sounds {
    Ref<AudioSource> bgMusic, defaultBtnSFX, nextBtnSFX, backBtnSFX, selectionBtnSFX, purchasingSFX;
};

}  // namespace pz
