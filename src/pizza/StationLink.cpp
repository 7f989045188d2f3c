/*
 * Keeps one slot per station kind, holding the linked component and its operation, and runs that
 * operation only while the component is live.
 */
#include "pizza/StationLink.h"

#include "platform/core/ProcessState.h"
#include "platform/core/SingleInstance.h"
#include <array>

namespace pz {

namespace {

struct Slot {
    Ref<Component> station;
    std::function<void()> operation;
};

// The kind's enum value is the array index, so a fourth StationKind would need a larger array; a
// slot never linked holds no station.
Slot& SlotOf(StationKind kind) {
    static ProcessState::Value<std::array<Slot, 3>> slots;
    return (*slots)[size_t(kind)];
}

}  // namespace

void StationLink::Link(StationKind kind, Component* station, std::function<void()> operation) {
    SlotOf(kind) = {station, std::move(operation)};
}

bool StationLink::IsLive(StationKind kind) { return LiveInstance(SlotOf(kind).station) != nullptr; }

bool StationLink::Call(StationKind kind) {
    if (!IsLive(kind)) return false;
    // A copy: the operation may link another station over this slot.
    auto operation = SlotOf(kind).operation;
    if (operation) operation();
    return true;
}

}  // namespace pz
