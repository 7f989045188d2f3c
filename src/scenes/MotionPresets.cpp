/*
 * Each preset adds one effect component to the given object, fills in its fields and returns it,
 * leaving the motion itself to that component. All of them refuse a null object through Present
 * and pass their durations through Seconds, which swaps a too short time for the preset's own
 * default.
 */
#include "scenes/MotionPresets.h"

#include <algorithm>
#include <string>

#include "effects/MRS_Manager.h"
#include "effects/UIAnimationsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace pz::motion {

namespace {

// The preset's name goes into the warning so the log tells which call got no object; the caller
// then returns null and the scene goes on without that motion.
bool Present(const GameObject* go, const char* preset) {
    if (go) return true;
    Debug::LogWarning(std::string(preset) + ": no object to move");
    return false;
}

// Long enough to read as calm, short enough to be seen at all.
float Seconds(float s, float fallback) { return s > 0.05f ? s : fallback; }

}  // namespace

MRS_Manager* AddPulse(GameObject* go, float depth, float secondsEachWay) {
    if (!Present(go, "AddPulse")) return nullptr;
    auto* m = go->AddComponent<MRS_Manager>();
    m->isOnEnable = true;
    ScaleProperties& s = m->scaleProps;
    s.scaleNow = ScaleProperties::ScaleNow::yes;
    s.loopType = ScaleProperties::LoopType::pingPong;
    s.easeType = ScaleProperties::EaseType::linear;
    s.fromTo = true;  // every enabling breathes from the full size
    s.scaleFrom = go->localScale;
    // The default depth 0.08 shrinks to 0.92 of the current scale; a depth of 0.5 is held to 0.15
    // and gives 0.85. Both ends are worked out now, so set the object's scale before the call.
    s.scaleTo = go->localScale * (1 - std::clamp(depth, 0.0f, 0.15f));
    // A time of 0.05 s or less becomes the full 0.7 s, not 0.05.
    s.scaleTime = Seconds(secondsEachWay, 0.7f);
    return m;
}

MRS_Manager* AddFloat(GameObject* go, Vector3 drift, float secondsEachWay) {
    if (!Present(go, "AddFloat")) return nullptr;
    auto* m = go->AddComponent<MRS_Manager>();
    m->isOnEnable = true;
    MovementProperties& p = m->movementProps;
    p.moveNow = MovementProperties::MoveNow::yes;
    p.loopType = MovementProperties::LoopType::pingPong;
    p.easeType = MovementProperties::EaseType::linear;
    p.isLocal = true;
    p.fromCurrentPosition = true;
    // The target is a fixed spot in the parent's space: moving the object after this call does not
    // move it along.
    p.moveToPosition = go->localPosition + drift;
    p.moveTime = Seconds(secondsEachWay, 4);
    p.randomMoveDelay = true;
    p.minMoveDelayValue = 0.5f;
    p.maxMoveDelayValue = 1.5f;
    return m;
}

UIAnimationsManager* AddPopIn(GameObject* parent, const std::vector<GameObject*>& items,
                              const std::vector<GameObject*>& after, float spacing, float growSeconds) {
    if (!Present(parent, "AddPopIn")) return nullptr;
    auto* ui = parent->AddComponent<UIAnimationsManager>();
    for (GameObject* item : items) ui->scaleAbleItems.push_back(item);
    for (GameObject* item : after) ui->nonScaleAbleItems.push_back(item);
    ui->scaleType = UIAnimationsManager::ScaleType::easeOutBack;
    // A negative spacing counts as 0, which leaves no wait between one item and the next.
    ui->nextScaleDelay = std::max(0.0f, spacing);
    ui->scaleTime = Seconds(growSeconds, 0.4f);
    return ui;
}

MRS_Manager* AddSpin(GameObject* go, float secondsPerTurn, bool clockwise) {
    if (!Present(go, "AddSpin")) return nullptr;
    auto* m = go->AddComponent<MRS_Manager>();
    m->isOnEnable = true;
    RotationProperties& r = m->rotationProps;
    r.rotateNow = RotationProperties::RotateNow::yes;
    r.rotationType = RotationProperties::RotationType::rotations;
    // One turn about z, with the sign giving the direction; the speed comes from rotationTime
    // alone.
    r.rotationAngle = {0, 0, clockwise ? -1.0f : 1.0f};  // y is up, so clockwise turns negative
    r.rotationTime = Seconds(secondsPerTurn, 8);
    // Loop, not pingPong as in the other presets, keeps it turning the same way instead of
    // swinging back.
    r.loopType = RotationProperties::LoopType::loop;
    r.easeType = RotationProperties::EaseType::linear;
    r.isLocal = true;
    return m;
}

}  // namespace pz::motion
