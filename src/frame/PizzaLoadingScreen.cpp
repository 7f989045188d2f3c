/*
 * Drives a timed loading bar and then loads the scene; the bar's own fill amount serves as the
 * timer, so nothing else should write to it meanwhile.
 */
#include "frame/PizzaLoadingScreen.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace pz {

Routine PizzaLoadingScreen(Ref<Image> fillBar, std::string scene, std::string owner) {
    if (!fillBar) {
        Debug::LogWarning(owner + " has no loading bar; \"" + scene + "\" loads in " +
                          std::to_string(int(kPizzaLoadingSeconds)) + " s without one");
        co_await Wait::Seconds(kPizzaLoadingSeconds);
        SceneManager::LoadScene(scene);
        co_return;
    }
    fillBar->SetFillAmount(0);
    while (Image* bar = fillBar.get()) {
        // Tested before adding, so the full bar stays up for a frame before the load. Frames of
        // 0.5 s add about a sixth each.
        if (bar->fillAmount() >= 1) {
            SceneManager::LoadScene(scene);
            co_return;
        }
        bar->SetFillAmount(bar->fillAmount() + Time::deltaTime() / kPizzaLoadingSeconds);
        co_await Wait::NextFrame();
    }
}

}  // namespace pz
