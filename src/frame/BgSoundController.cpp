#include "frame/BgSoundController.h"

#include "platform/core/ProcessState.h"
#include "platform/core/SingleInstance.h"

namespace pz {

Ref<BgSoundController> BgSoundController::instance;

namespace {
// The keeper's object goes with its engine; this forgets it also when a test
// makes a fresh world beside an engine that is still up.
const ProcessState::Joined forgetKeeper{[] { BgSoundController::instance = nullptr; }};
}  // namespace

void BgSoundController::Awake() { KeepFirstInstance(instance, *this); }

}  // namespace pz
