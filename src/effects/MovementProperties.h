#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace pz {

// Settings of the move of an MRS_Manager, edited with the scene.
struct MovementProperties {
    enum class MoveNow : int32_t { no = 0, yes = 1 };
    enum class EaseType : int32_t {
        linear, spring, easeOutBack, easeInBack, easeInBounce, easeOutBounce, easeOutElastic, easeInElastic,
    };
    enum class LoopType : int32_t { none, loop, pingPong };

    MoveNow moveNow = MoveNow::no;
    EaseType easeType = EaseType::linear;
    LoopType loopType = LoopType::none;
    bool moveFrom = false;
    bool fromCurrentPosition = false;  // wins over moveFrom
    Vector3 moveFromPosition;
    Vector3 moveToPosition;
    float moveTime = 0;
    bool isLocal = false;
    bool ignoreTimeScale = false;
    bool startDelay = false;
    float startMoveDelay = 0;
    bool fixMoveDelay = false;
    float fixMoveDelayValue = 0;
    bool randomMoveDelay = false;
    float minMoveDelayValue = 0;
    float maxMoveDelayValue = 0;
    bool isInLoop = false;  // editing aid only

    // Editing keeps at most one repeat-delay mode on.
    void OnFixChange() { randomMoveDelay = false; }
    void OnRandomChange() { fixMoveDelay = false; }
};

}  // namespace pz
