#pragma once
#include "platform/Audio.h"
#include "platform/Object.h"

namespace pz {

// The frame's scenes play the game's one kept music rather than a second
// loop over it: a controller whose bgMusic is not set takes the keeper's.
Ref<AudioSource> FrameMusic(const Ref<AudioSource>& configured);

// What every frame scene does first: the game at full speed with its sound
// on, the save file read once per process; returns the music to play.
Ref<AudioSource> EnterFrameScene(const Ref<AudioSource>& configuredMusic);

}  // namespace pz
