#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace pz {

// Makes an object breathe: it shrinks to 90 % of its starting size and grows
// back, over and over, resting `waitTime` real seconds after each pulse when
// `canWait` is set. Marks what a child should touch next; drag and drop
// switches it off while an item is held.
class ScalePingPong : public Component {
public:
    float MoveSpeed = 0.5f;  // scale change per game second, along the line between the sizes
    bool canWait = false;    // rest after each pulse (also the one-shot trigger of the rest)
    float waitTime = 0;      // length of a rest, real seconds

    void Start() override;
    void Update() override;

    Vector3 initialScale() const { return InitialScale; }
    Vector3 targetScale() const { return TargetScale; }
    bool growing() const { return isUp; }
    bool resting() const { return !canScale; }

private:
    Routine Rest();

    Vector3 InitialScale;
    Vector3 TargetScale;
    bool isUp = false;
    bool canScale = false;
};

}  // namespace pz
