#include "frame/BgSoundController.h"

#include "platform/core/ProcessState.h"
#include "platform/core/SingleInstance.h"

namespace pz {

Ref<BgSoundController> BgSoundController::instance;

void BgSoundController::Awake() {
    static const bool joined = (ProcessState::Join([] { instance = nullptr; }), true);
    (void)joined;
    KeepFirstInstance(instance, *this);
}

}  // namespace pz
