#pragma once
#include <initializer_list>

#include "platform/core/Object.h"
#include "platform/scene/Audio.h"

namespace pz {

// The frame's scenes play the game's one kept music rather than a second
// loop over it: a controller whose bgMusic is not set takes the keeper's.
Ref<AudioSource> FrameMusic(const Ref<AudioSource>& configured);

// What every frame scene does first: the game at full speed with its sound
// on, the save file read once per process; returns the music to play.
Ref<AudioSource> EnterFrameScene(const Ref<AudioSource>& configuredMusic);

// The saved switches over a scene's sources: music off switches the music's
// source off, sound off every effect's. Unset sources are skipped.
void ApplySoundSwitches(const Ref<AudioSource>& music, std::initializer_list<Ref<AudioSource>> effects);

}  // namespace pz
