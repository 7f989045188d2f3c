#include "frame/BgSoundController.h"

#include "platform/SingleInstance.h"

namespace pz {

Ref<BgSoundController> BgSoundController::instance;

void BgSoundController::Awake() { KeepFirstInstance(instance, *this); }

}  // namespace pz
