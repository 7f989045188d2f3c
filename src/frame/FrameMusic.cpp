#include "frame/FrameMusic.h"

#include "frame/BgSoundController.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "state/Vorn_SaveLoad.h"

namespace pz {

Ref<AudioSource> FrameMusic(const Ref<AudioSource>& configured) {
    if (configured) return configured;
    if (BgSoundController* keeper = BgSoundController::instance.get())
        return keeper->gameObject().GetComponent<AudioSource>();
    return nullptr;
}

Ref<AudioSource> EnterFrameScene(const Ref<AudioSource>& configuredMusic) {
    Time::SetTimeScale(1);
    AudioListener::SetPause(false);
    Vorn_SaveLoad::LoadProgressOnce();
    return FrameMusic(configuredMusic);
}

}  // namespace pz
