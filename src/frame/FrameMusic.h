#pragma once
#include "platform/Audio.h"
#include "platform/Object.h"

namespace pz {

// The frame's scenes play the game's one kept music rather than a second
// loop over it: a controller whose bgMusic is not set takes the keeper's.
Ref<AudioSource> FrameMusic(const Ref<AudioSource>& configured);

}  // namespace pz
