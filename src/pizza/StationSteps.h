#pragma once
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/scene/Audio.h"

namespace pz {

// The delayed steps every station runs as a routine of its own. Their delays
// are real seconds: a step goes on while the game clock is stopped.

// Shows (or hides) the object after the delay; an unset one is skipped.
Routine EnableOrDisable(float delay, Ref<GameObject> target, bool on);
// Plays the sound after the delay, as PlayIfSet does. The sauce station
// calls it Audio, the dough station EnableOrDisable with a sound.
Routine Audio(float delay, Ref<AudioSource> sound);
inline Routine EnableOrDisable(float delay, Ref<AudioSource> sound) { return Audio(delay, std::move(sound)); }
// Plays a set sound even when its source is switched off: the stations' own
// cues (a pour, a task done) are part of what they show.
void PlayIfSet(const Ref<AudioSource>& sound);

}  // namespace pz
