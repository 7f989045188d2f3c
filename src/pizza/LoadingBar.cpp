/*
 * Fills the bar over about three seconds of game time, one frame per pass, and then loads the
 * scene.
 */
#include "pizza/LoadingBar.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace pz {

Routine LoadingBar(Ref<Image> bar, std::string scene, std::string who) {
    if (!bar) {
        Debug::LogWarning(who + " has no loading bar; going on to " + scene);
        SceneManager::LoadScene(scene);
        co_return;
    }
    bar->SetFillAmount(0);
    // Fetched again after each wait, since the image may be gone by then; the routine then ends
    // without loading.
    while (Image* b = bar.get()) {
        if (b->fillAmount() >= 1) {
            SceneManager::LoadScene(scene);
            co_return;
        }
        b->SetFillAmount(b->fillAmount() + Time::deltaTime() / 3);
        co_await Wait::NextFrame();
    }
}

}  // namespace pz
