/*
 * Waits a delay in real seconds, then shows or hides an object or plays a sound, skipping an unset
 * sound.
 */
#include "pizza/StationSteps.h"

#include "platform/scene/UnsetSafe.h"

namespace pz {

Routine EnableOrDisable(float delay, Ref<GameObject> target, bool on) {
    co_await Wait::RealSeconds(delay);
    Show(target, on);
}

Routine Audio(float delay, Ref<AudioSource> sound) {
    co_await Wait::RealSeconds(delay);
    PlayIfSet(sound);
}

void PlayIfSet(const Ref<AudioSource>& sound) {
    if (sound) sound->Play();
}

}  // namespace pz
