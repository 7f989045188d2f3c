#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace pz {

// Settings of the scaling of an MRS_Manager, edited with the scene.
struct ScaleProperties {
    enum class ScaleNow : int32_t { no = 0, yes = 1 };
    enum class EaseType : int32_t {
        linear, spring, easeOutBack, easeInBack, easeInBounce, easeOutBounce, easeOutElastic, easeInElastic,
    };
    enum class LoopType : int32_t { none, loop, pingPong };

    ScaleNow scaleNow = ScaleNow::no;
    EaseType easeType = EaseType::linear;
    LoopType loopType = LoopType::none;
    bool fromTo = false;  // start every scaling from scaleFrom
    Vector3 scaleFrom;
    Vector3 scaleTo;
    float scaleTime = 0;
    bool isLocal = false;
    bool ignoreTimeScale = false;
    bool startDelay = false;
    float startScaleDelay = 0;
    bool fixScaleDelay = false;
    float fixScaleDelayValue = 0;
    bool randomScaleDelay = false;
    float minScaleDelayValue = 0;
    float maxScaleDelayValue = 0;
    bool isPingPong = false;  // editing aid only

    void OnFixChange() { randomScaleDelay = false; }
    void OnRandomChange() { fixScaleDelay = false; }
};

}  // namespace pz
