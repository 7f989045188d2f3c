/*
 * Prepares a scene's sound: entry resets the global state and picks the music source, then the
 * saved switches can silence sources.
 */
#include "frame/FrameMusic.h"

#include "frame/BgSoundController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/scene/UnsetSafe.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"

namespace pz {

Ref<AudioSource> FrameMusic(const Ref<AudioSource>& configured) {
    if (configured) return configured;
    if (BgSoundController* keeper = BgSoundController::instance.get())
        return keeper->gameObject().GetComponent<AudioSource>();
    return nullptr;
}

Ref<AudioSource> EnterFrameScene(const Ref<AudioSource>& configuredMusic) {
    // Time scale and listener pause outlive a scene, so a pause left by the previous one would
    // carry over.
    Time::SetTimeScale(1);
    AudioListener::SetPause(false);
    Vorn_SaveLoad::LoadProgressOnce();
    return FrameMusic(configuredMusic);
}

void ApplySoundSwitches(const Ref<AudioSource>& music, std::initializer_list<Ref<AudioSource>> effects) {
    const SaveData& save = SaveData::Instance();
    // This only ever switches off; with a setting on, its sources stay as they were.
    if (!save.isMusic) Switch(music, false);
    if (!save.isSound)
        for (const Ref<AudioSource>& effect : effects) Switch(effect, false);
}

}  // namespace pz
