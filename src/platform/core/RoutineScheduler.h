#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace pz {

// The routines of every component, resumed once a frame in the order they
// were started. A routine belongs to its component: it is dropped when the
// component stops it, or when its object is deactivated or destroyed.
// A routine the component wrote itself, or a delayed or repeating call that
// Invoke or InvokeRepeating made; CancelInvoke stops only the second kind.
enum class RoutineKind { Own, Invoked };

class RoutineScheduler {
public:
    // Runs the routine at once up to its first wait. An owner that is inactive
    // or on its way out gets a warning and no routine (id 0).
    RoutineId Start(Component* owner, Routine r, RoutineKind kind = RoutineKind::Own);
    void Stop(RoutineId id);
    void StopAllOf(const Component* owner);
    void StopAllOf(const Component* owner, RoutineKind kind);
    // Routines still running.
    size_t count() const;
    // Step 6 of the frame: resumes every routine whose wait is over. Routines
    // started during the pass first resume next frame.
    void ResumeAll();
    void Clear() { routines_.clear(); }

private:
    struct Entry {
        RoutineId id;
        Ref<Component> owner;
        Routine routine;
        RoutineKind kind;
    };
    std::vector<std::unique_ptr<Entry>> routines_;
    RoutineId next_ = 1;
};

}  // namespace pz
