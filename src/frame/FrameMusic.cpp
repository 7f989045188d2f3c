#include "frame/FrameMusic.h"

#include "frame/BgSoundController.h"
#include "platform/GameObject.h"

namespace pz {

Ref<AudioSource> FrameMusic(const Ref<AudioSource>& configured) {
    if (configured) return configured;
    if (BgSoundController* keeper = BgSoundController::instance.get())
        return keeper->gameObject().GetComponent<AudioSource>();
    return nullptr;
}

}  // namespace pz
