#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace pz {

// Makes a group of interface elements appear one after another: each
// scalable item is hidden, then shown in turn and scaled up (optionally spun
// and faded in); once the last one has started, the non-scalable items are
// shown together. Runs on every enabling and can replay in a loop.
class UIAnimationsManager : public Component {
public:
    // The ease of the scaling, passed to the tween facility by name.
    enum class ScaleType : int32_t {
        linear, easeOutBack, easeInBack, easeInBounce, easeOutBounce, easeOutElastic, easeInElastic,
    };
    // Whether, and about which axis, each item spins while it scales.
    enum class AnimationType : int32_t { firstAnimType, secondAnimType, thirdAnimType, forthAnimType };

    std::vector<Ref<GameObject>> scaleAbleItems;     // entries may be missing
    std::vector<Ref<GameObject>> nonScaleAbleItems;  // entries may be missing
    bool isInitialDelay = false;
    float initialDelay = 0;
    float scaleTime = 1;
    float nextScaleDelay = 0.3f;
    float appearTime = 1;
    float noOfRotations = 2;
    bool alphaChange = false;
    bool fromTo = false;
    Vector3 scaleFrom;
    Vector3 scaleTo;
    bool ignoreTime = false;  // waits, scaling and fades on real time
    bool inLoop = false;
    ScaleType scaleType = ScaleType::linear;
    AnimationType animationType = AnimationType::firstAnimType;
    bool reFresh = false;  // replay at the next frame

    void OnEnable() override;
    void Update() override;
    // Resets the items and starts the appearing sequence.
    void AnimEffect();

    float loopDelayValue() const { return loopDelay; }

private:
    Routine AppearSequence();
    Routine FadeIn(Ref<GameObject> item);
    Wait WaitFor(float seconds) const { return Wait::SecondsOn(ignoreTime, seconds); }

    std::string xAxis = "x";
    std::string yAxis = "y";
    std::string zAxis = "z";
    std::string timeHash = "time";
    std::string easeType = "easeType";
    std::string rotationCycle = "rotation";  // not used by the effect
    std::string ignoreTimeScale = "ignoretimescale";
    std::string selectedType;  // not used by the effect
    float loopDelay = 0;
    float timeCount = 0;
};

const char* ToString(UIAnimationsManager::ScaleType type);

}  // namespace pz
