#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace pz {

// Settings of the rotation of an MRS_Manager, edited with the scene.
struct RotationProperties {
    enum class RotateNow : int32_t { no = 0, yes = 1 };
    enum class EaseType : int32_t {
        linear, spring, easeOutBack, easeInBack, easeInBounce, easeOutBounce, easeOutElastic, easeInElastic,
    };
    enum class LoopType : int32_t { none, loop, pingPong };
    // angle: rotationAngle holds target angles in degrees; rotations: it
    // counts full turns made from where the object is.
    enum class RotationType : int32_t { angle = 0, rotations = 1 };

    RotateNow rotateNow = RotateNow::no;
    EaseType easeType = EaseType::linear;
    LoopType loopType = LoopType::none;
    RotationType rotationType = RotationType::angle;
    Vector3 rotationAngle;
    float rotationTime = 0;
    bool isLocal = false;
    bool ignoreTimeScale = false;
    bool startDelay = false;
    float startRotationDelay = 0;
    bool fixRotationDelay = false;
    float fixRotationDelayValue = 0;
    bool randomRotationDelay = false;
    float minRotationDelayValue = 0;
    float maxRotationDelayValue = 0;
    // Editing aids only.
    bool isStyleChanged = false;
    bool isFixOrRandomRotation = false;
    bool isLoop = false;

    void OnFixChange() { randomRotationDelay = false; }
    void OnRandomChange() { fixRotationDelay = false; }
};

}  // namespace pz
