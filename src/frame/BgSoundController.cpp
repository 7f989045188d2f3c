#include "frame/BgSoundController.h"

#include "platform/Engine.h"
#include "platform/ProcessState.h"

namespace pz {

Ref<BgSoundController> BgSoundController::instance;

void BgSoundController::Awake() {
    BgSoundController* kept = instance.get();
    if (kept && !kept->destroyPending() && kept != this) {
        // Deactivate first: the destroy waits for the end of the frame, and the
        // music on this object must not start in the meantime.
        GameObject& go = gameObject();
        go.SetActive(false);
        pz::Destroy(&go);
        return;
    }
    static const bool joined = (ProcessState::Join([] { instance = nullptr; }), true);
    (void)joined;
    instance = this;
    DontDestroyOnLoad(&gameObject());
}

}  // namespace pz
