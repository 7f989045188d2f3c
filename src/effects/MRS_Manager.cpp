/*
 * Starts move, rotate and scale tweens on its object from three property sets, and spaces their
 * repeats with fixed or random delays. Each kind takes the same path: its Initialize method raises
 * the run flags and starts a coroutine, which fills in DelayFields for the shared DelayManager.
 * That waits out the start delay, calls the kind's handler to create the tween, and then writes
 * repeat delays to the handle the handler stored through Keep.
 */
#include "effects/MRS_Manager.h"

#include "effects/MotionNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace pz {

void MRS_Manager::OnEnable() {
    // With isOnEnable set, the motions start again at every enabling; otherwise Start begins them
    // once.
    if (isOnEnable) StartMotions();
}

void MRS_Manager::Start() {
    if (!isOnEnable) StartMotions();
    // When several handles have the same type, the last one in the list is kept.
    for (Tween* t : Tween::HandlesOn(gameObject())) {
        if (t->type() == "move") moveTween = t;
        else if (t->type() == "rotate") rotateTween = t;
        else if (t->type() == "scale") scaleTween = t;
    }
}

void MRS_Manager::StartMotions() {
    if (movementProps.moveNow == MovementProperties::MoveNow::yes) InitializeMove();
    if (rotationProps.rotateNow == RotationProperties::RotateNow::yes) InitializeRotate();
    if (scaleProps.scaleNow == ScaleProperties::ScaleNow::yes) InitializeScale();
}

void MRS_Manager::InitializeMove() {
    GameObject& go = gameObject();
    const MovementProperties& m = movementProps;
    if (m.fromCurrentPosition) {
        // The first run records where the object stands, in local or world space as isLocal says;
        // later runs put it back there, so a restarted motion does not begin wherever the last one
        // stopped. moveFrom counts only when fromCurrentPosition is off.
        if (isSet) {
            if (m.isLocal) go.localPosition = tempPos;
            else go.SetPosition(tempPos);
        } else {
            isSet = true;
            tempPos = m.isLocal ? go.localPosition : go.position();
        }
    } else if (m.moveFrom) {
        if (m.isLocal) go.localPosition = m.moveFromPosition;
        else go.SetPosition(m.moveFromPosition);
    }
    // The flags must be up before the coroutine reaches its repeat loop: canMove keeps that loop
    // running and setMoveDelay allows the first random delay to be drawn.
    canMove = true;
    setMoveDelay = true;
    StartCoroutine(MovementDelayManager());
}

void MRS_Manager::InitializeRotate() {
    canRorate = true;
    setRotationDelay = true;
    StartCoroutine(RotationDelayManager());
}

void MRS_Manager::InitializeScale() {
    canScale = true;
    setScaleDelay = true;
    StartCoroutine(ScaleDelayManager());
}

// ---------------------------------------------------------------- hand-over

TweenArgs MRS_Manager::MoveSettings() const {
    const MovementProperties& m = movementProps;
    return TweenArgs{{xAxis, m.moveToPosition.x},        {yAxis, m.moveToPosition.y},
                     {zAxis, m.moveToPosition.z},        {tweenTime, m.moveTime},
                     {isLocal, m.isLocal},               {ignoreTimeScale, m.ignoreTimeScale},
                     {easeType, EaseNameOf(m.easeType)}, {loopType, LoopNameOf(m.loopType)}};
}

TweenArgs MRS_Manager::RotationSettings() const {
    const RotationProperties& r = rotationProps;
    using Type = RotationProperties::RotationType;
    // Empty arguments are the signal to RotationHandler that no tween is to be started.
    if (r.rotationType != Type::angle && r.rotationType != Type::rotations) return {};
    TweenArgs args{{xAxis, r.rotationAngle.x}, {yAxis, r.rotationAngle.y}, {zAxis, r.rotationAngle.z}};
    if (r.rotationType == Type::rotations) args.Add("rotation", 360.0f);
    args.Add(tweenTime, r.rotationTime)
        .Add(isLocal, r.isLocal)
        .Add(ignoreTimeScale, r.ignoreTimeScale)
        .Add(easeType, EaseNameOf(r.easeType))
        .Add(loopType, LoopNameOf(r.loopType));
    return args;
}

TweenArgs MRS_Manager::ScaleSettings() const {
    const ScaleProperties& s = scaleProps;
    return TweenArgs{{xAxis, s.scaleTo.x},               {yAxis, s.scaleTo.y},
                     {zAxis, s.scaleTo.z},               {tweenTime, s.scaleTime},
                     {isLocal, s.isLocal},               {ignoreTimeScale, s.ignoreTimeScale},
                     {easeType, EaseNameOf(s.easeType)}, {loopType, LoopNameOf(s.loopType)}};
}

void MRS_Manager::MovementHandler() { Keep(moveTween, Tween::MoveTo(&gameObject(), MoveSettings())); }

void MRS_Manager::RotationHandler() {
    TweenArgs args = RotationSettings();
    if (args.entries().empty()) return;  // neither angle nor rotations: nothing starts
    Keep(rotateTween, Tween::RotateTo(&gameObject(), args));
}

void MRS_Manager::ScaleHandler() {
    // This runs after the start delay, so the object keeps its former scale while waiting, whereas
    // a move's starting position is set before the delay.
    if (scaleProps.fromTo) gameObject().localScale = scaleProps.scaleFrom;
    Keep(scaleTween, Tween::ScaleTo(&gameObject(), ScaleSettings()));
}

// The handles are looked up at Start, but a motion handed over later (after a
// start delay or a re-enabling) would leave its repeat delays on an older
// handle or none; so the handle of that kind is taken again at every hand-over.
void MRS_Manager::Keep(Ref<Tween>& slot, Tween* started) {
    // With no tween started, the slot keeps the handle it had.
    if (!started) return;
    for (Tween* t : Tween::HandlesOn(gameObject()))
        if (t->kind() == started->kind()) slot = t;
}

// ---------------------------------------------------------------- delays

Routine MRS_Manager::MovementDelayManager() {
    const MovementProperties& m = movementProps;
    // The values are matched by position, so their order must follow DelayFields; two swapped
    // floats, such as the minimum and maximum, would still compile. The last entry is the handler
    // that DelayManager calls for this kind.
    return DelayManager({m.startDelay, m.startMoveDelay, m.ignoreTimeScale, m.fixMoveDelay, m.fixMoveDelayValue,
                         m.randomMoveDelay, m.minMoveDelayValue, m.maxMoveDelayValue, m.moveTime, canMove,
                         setMoveDelay, moveTween, &MRS_Manager::MovementHandler});
}

Routine MRS_Manager::RotationDelayManager() {
    const RotationProperties& r = rotationProps;
    return DelayManager({r.startDelay, r.startRotationDelay, r.ignoreTimeScale, r.fixRotationDelay,
                         r.fixRotationDelayValue, r.randomRotationDelay, r.minRotationDelayValue,
                         r.maxRotationDelayValue, r.rotationTime, canRorate, setRotationDelay, rotateTween,
                         &MRS_Manager::RotationHandler});
}

Routine MRS_Manager::ScaleDelayManager() {
    const ScaleProperties& s = scaleProps;
    return DelayManager({s.startDelay, s.startScaleDelay, s.ignoreTimeScale, s.fixScaleDelay, s.fixScaleDelayValue,
                         s.randomScaleDelay, s.minScaleDelayValue, s.maxScaleDelayValue, s.scaleTime, canScale,
                         setScaleDelay, scaleTween, &MRS_Manager::ScaleHandler});
}

// One start delay, one hand-over, then the repeat-delay loop. The fields are
// read where they are used, so scene controls may change them meanwhile.
Routine MRS_Manager::DelayManager(DelayFields f) {
    if (f.startDelay) co_await Wait::SecondsOn(f.ignoreTimeScale, f.startDelayValue);
    (this->*f.handler)();
    // Repeat delays need a fixed or random delay switched on and a tween on scaled time; otherwise
    // the work ends with the hand-over.
    if ((!f.fixDelay && !f.randomDelay) || f.ignoreTimeScale) co_return;
    while (f.canRun) {
        // A fixed delay above 0 wins over a random one; at 0 or below, the random settings are
        // tried instead.
        if (f.fixDelay && f.fixDelayValue > 0) {
            co_await Wait::Seconds(0.05);
            // The handle may be empty by now, hence the check. The value is written once, and
            // lowering canRun then ends the loop after the next frame.
            if (Tween* t = f.tween.get()) t->delay = f.fixDelayValue;
            f.canRun = false;
        } else if (f.randomDelay && f.minDelayValue >= 0 && f.maxDelayValue > 0) {
            // Without a handle yet, nothing is drawn and the loop looks again next frame.
            if (f.setDelay && f.tween) {
                f.setDelay = false;
                float d = Random::Range(f.minDelayValue, f.maxDelayValue + 0.01f);
                f.tween->delay = d;
                // Waits for the delay and one run of the motion before drawing again: with limits
                // 1 and 2, a draw of 1.5 and a motion time of 3, the next draw comes after 4.5 s.
                // This branch leaves canRun up, so it repeats until the flag is lowered elsewhere.
                co_await Wait::Seconds(double(d) + f.motionTime);
                f.setDelay = true;
            }
        } else {
            // Neither setting is usable, for example a random delay whose maximum is 0, so the
            // loop ends instead of idling every frame.
            f.canRun = false;
        }
        co_await Wait::NextFrame();
    }
}

}  // namespace pz
