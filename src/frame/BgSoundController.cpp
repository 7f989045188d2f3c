#include "frame/BgSoundController.h"

#include "platform/ProcessState.h"
#include "platform/SingleInstance.h"

namespace pz {

Ref<BgSoundController> BgSoundController::instance;

void BgSoundController::Awake() {
    static const bool joined = (ProcessState::Join([] { instance = nullptr; }), true);
    (void)joined;
    KeepFirstInstance(instance, *this);
}

}  // namespace pz
