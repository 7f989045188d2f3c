/*
 * Runs an optional prelude and wait, then starts an asynchronous load and copies its progress to
 * the screen once a frame until it is done.
 */
#include "frame/SceneLoading.h"

#include <cmath>

#include "platform/core/Scene.h"

namespace pz {

std::string SceneLoading::ProgressText(float p) {
    if (p >= 0.9f) return "100%";
    // Rounds down, so 0.456 reads 45%.
    return std::to_string(int(std::floor(p * 100))) + "%";
}

Routine SceneLoading::Run(std::string scene, Screen screen, std::function<void()> prelude,
                          std::optional<Wait> preludeWait) {
    if (prelude) prelude();
    if (preludeWait) co_await *preludeWait;
    auto op = SceneManager::LoadSceneAsync(scene);
    while (!op->isDone) {
        float p = op->progress;
        // Handles are looked up anew each frame, since the text or bar may vanish during the load.
        if (Image* bar = screen.bar.get(); bar && screen.barFollowsProgress) bar->SetFillAmount(p);
        if (Text* t = screen.progressText.get()) t->text = ProgressText(p);
        if (p >= 0.9f) {
            if (Text* t = screen.progressText.get()) t->text = "100%";
            // Overrides the partial fill set above, and is the first fill for a bar that does not
            // follow progress.
            if (Image* bar = screen.bar.get()) bar->SetFillAmount(1);
        }
        co_await Wait::NextFrame();
    }
}

}  // namespace pz
