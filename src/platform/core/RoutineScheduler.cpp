#include "platform/core/RoutineScheduler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace pz {

RoutineId RoutineScheduler::Start(Component* owner, Routine r, RoutineKind kind) {
    if (!r.valid()) return 0;
    if (!owner->gameObject().activeInHierarchy() || owner->destroyPending()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" + owner->gameObject().name +
                          "' is inactive!");
        return 0;
    }
    RoutineId id = next_++;
    auto e = std::make_unique<Entry>(Entry{id, Ref<Component>(owner), std::move(r), kind});
    Entry* raw = e.get();
    routines_.push_back(std::move(e));
    raw->routine.Resume();  // runs up to its first wait, within this call
    return id;
}

// Stopping only lets go of the owner; the pass after sweeps the entry, so a
// routine may stop itself or another one while it runs.
void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : routines_)
        if (e && e->id == id) e->owner = nullptr;
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (auto& e : routines_)
        if (e && e->owner.get() == owner) e->owner = nullptr;
}

void RoutineScheduler::StopAllOf(const Component* owner, RoutineKind kind) {
    for (auto& e : routines_)
        if (e && e->kind == kind && e->owner.get() == owner) e->owner = nullptr;
}

size_t RoutineScheduler::count() const {
    size_t n = 0;
    for (auto& e : routines_)
        if (e && e->owner && !e->routine.done()) ++n;
    return n;
}

void RoutineScheduler::ResumeAll() {
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        Entry* e = routines_[i].get();
        if (!e->owner || e->routine.done()) continue;
        if (!e->owner->gameObject().activeInHierarchy()) { e->owner = nullptr; continue; }
        if (e->routine.ReadyToResume()) e->routine.Resume();
    }
    // Sweep finished and stopped routines, but never one that is running now.
    std::erase_if(routines_, [](const std::unique_ptr<Entry>& e) { return !e->owner || e->routine.done(); });
}

}  // namespace pz
