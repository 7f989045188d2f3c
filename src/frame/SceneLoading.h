#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/scene/UI.h"

namespace pz {

// The frame's scene-loading sequence: an owner's prelude, then an asynchronous
// load whose progress is written as a percentage ("0%" .. "89%", then "100%"
// from 0.9 on, when the bar is filled). The owner shows its loading panel
// before starting it; the scene change ends it.
struct SceneLoading {
    struct Screen {
        Ref<Text> progressText;
        Ref<Image> bar;
        bool barFollowsProgress = true;  // level selection keeps its bar until 0.9
    };

    // The percentage for a progress p: floor(p * 100) + "%", and "100%" from 0.9.
    static std::string ProgressText(float p);

    // `prelude` runs first, then `preludeWait` (if any) is waited out.
    static Routine Run(std::string scene, Screen screen, std::function<void()> prelude = nullptr,
                       std::optional<Wait> preludeWait = std::nullopt);
};

}  // namespace pz
