/*
 * Connects a component to the current engine: enabling goes through the object lifecycle,
 * coroutines and timed calls through the routine scheduler. Timed calls are small coroutines
 * started with the Invoked kind, which lets CancelInvoke pick them out.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

namespace pz {

void Component::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // With no engine the flag is still stored, but no lifecycle call is made.
    if (!Engine::HasCurrent()) return;
    if (on) Engine::Current().objects().EnableComponent(this);
    else Engine::Current().objects().DisableComponent(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

RoutineId Component::StartCoroutine(Routine routine) {
    return Engine::Current().routines().Start(this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) { Engine::Current().routines().Stop(id); }
void Component::StopAllCoroutines() { Engine::Current().routines().StopAllOf(this); }

namespace {
// The callback is taken by value so that the coroutine frame owns it; a reference could dangle
// once the first wait suspends.
Routine DelayedCall(std::function<void()> fn, float delay) {
    co_await Wait::Seconds(delay);
    fn();
}
Routine RepeatingCall(std::function<void()> fn, float delay, float repeat) {
    co_await Wait::Seconds(delay);
    for (;;) {
        fn();
        // A zero or negative interval becomes a wait of 0, so the loop still suspends between
        // calls.
        co_await Wait::Seconds(repeat > 0 ? repeat : 0);
    }
}
}  // namespace

RoutineId Component::Invoke(std::function<void()> fn, float delaySeconds) {
    return Engine::Current().routines().Start(this, DelayedCall(std::move(fn), delaySeconds), RoutineKind::Invoked);
}

RoutineId Component::InvokeRepeating(std::function<void()> fn, float delaySeconds, float repeatSeconds) {
    return Engine::Current().routines().Start(this, RepeatingCall(std::move(fn), delaySeconds, repeatSeconds),
                                              RoutineKind::Invoked);
}

void Component::CancelInvoke() { Engine::Current().routines().StopAllOf(this, RoutineKind::Invoked); }

}  // namespace pz
