#pragma once
#include <string>

#include "effects/MovementProperties.h"
#include "effects/RotationProperties.h"
#include "effects/ScaleProperties.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/scene/Tween.h"

namespace pz {

// Gives a scene object a move, a rotation and a scaling without code: each
// motion is handed to the tween facility, after an optional start delay, and
// a fixed or random repeat delay is then written into its running tween.
class MRS_Manager : public Component {
public:
    bool isOnEnable = false;  // start on every enabling, not once at Start
    MovementProperties movementProps;
    RotationProperties rotationProps;
    ScaleProperties scaleProps;

    void OnEnable() override;
    void Start() override;

    // Start one motion, with its start delay and repeat delays; scene controls may call them.
    void InitializeMove();
    void InitializeRotate();
    void InitializeScale();
    // Hand one motion to the tween facility now.
    void MovementHandler();
    void ScaleHandler();

    // The settings table each handler hands over, in order.
    TweenArgs MoveSettings() const;
    TweenArgs RotationSettings() const;  // empty for an unknown rotationType
    TweenArgs ScaleSettings() const;

    // The handles the repeat delays are written into (none until found).
    Tween* moveTweenHandle() const { return moveTween.get(); }
    Tween* rotateTweenHandle() const { return rotateTween.get(); }
    Tween* scaleTweenHandle() const { return scaleTween.get(); }

private:
    // The fields one delay routine works on; the three kinds differ only in these.
    struct DelayFields {
        const bool& startDelay;
        const float& startDelayValue;
        const bool& ignoreTimeScale;
        const bool& fixDelay;
        const float& fixDelayValue;
        const bool& randomDelay;
        const float& minDelayValue;
        const float& maxDelayValue;
        const float& motionTime;
        bool& canRun;
        bool& setDelay;
        Ref<Tween>& tween;
        void (MRS_Manager::*handler)();
    };

    void StartMotions();
    void RotationHandler();
    Routine MovementDelayManager();
    Routine RotationDelayManager();
    Routine ScaleDelayManager();
    Routine DelayManager(DelayFields f);
    void Keep(Ref<Tween>& slot, Tween* started);

    bool canMove = false;
    bool canRorate = false;
    bool canScale = false;
    bool setMoveDelay = false;
    bool setRotationDelay = false;
    bool setScaleDelay = false;
    bool isSet = false;
    const std::string xAxis = "x";
    const std::string yAxis = "y";
    const std::string zAxis = "z";
    const std::string easeType = "easetype";
    const std::string isLocal = "islocal";
    const std::string tweenTime = "time";
    const std::string loopType = "loopType";
    const std::string ignoreTimeScale = "ignoretimescale";
    Ref<Tween> moveTween;
    Ref<Tween> rotateTween;
    Ref<Tween> scaleTween;
    Vector3 tempPos;
};

}  // namespace pz
