#include "effects/ScalePingPong.h"

#include "platform/core/Time.h"

namespace pz {

namespace {

// A straight step of at most `maxStep` from `from` towards `to`; lands on `to`
// exactly when it is within reach, so the caller's equality test ends the half.
Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
    Vector3 d = to - from;
    float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (dist <= maxStep || dist == 0) return to;
    return from + d * (maxStep / dist);
}

// The engine's approximate vector equality.
bool SameScale(Vector3 a, Vector3 b) {
    Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

}  // namespace

void ScalePingPong::Start() {
    canScale = true;
    InitialScale = gameObject().localScale;
    TargetScale = InitialScale * 0.9f;
}

void ScalePingPong::Update() {
    GameObject& go = gameObject();
    if (canScale) {
        float step = MoveSpeed * Time::deltaTime();
        if (!isUp) {
            go.localScale = MoveTowards(go.localScale, TargetScale, step);
            if (SameScale(go.localScale, TargetScale)) isUp = true;
        } else {
            go.localScale = MoveTowards(go.localScale, InitialScale, step);
            if (SameScale(go.localScale, InitialScale)) {
                isUp = false;
                if (canWait) canScale = false;
            }
        }
    } else if (canWait) {
        canWait = false;
        StartCoroutine(Rest());
    }
}

Routine ScalePingPong::Rest() {
    co_await Wait::RealSeconds(waitTime);
    canScale = true;
    canWait = !canWait;
}

}  // namespace pz
