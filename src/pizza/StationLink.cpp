#include "pizza/StationLink.h"

#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"

namespace pz {

namespace {

struct Slot {
    Ref<Component> station;
    std::function<void()> operation;
};

Slot& SlotOf(StationKind kind) {
    static Slot slots[3];
    static const bool joined = (ProcessState::Join([] { StationLink::ResetForTests(); }), true);
    (void)joined;
    return slots[int(kind)];
}

}  // namespace

void StationLink::Link(StationKind kind, Component* station, std::function<void()> operation) {
    SlotOf(kind) = {station, std::move(operation)};
}

bool StationLink::IsLive(StationKind kind) {
    Component* c = SlotOf(kind).station.get();
    return c && !Engine::OnItsWayOut(*c);
}

bool StationLink::Call(StationKind kind) {
    if (!IsLive(kind)) return false;
    // A copy: the operation may link another station over this slot.
    auto operation = SlotOf(kind).operation;
    if (operation) operation();
    return true;
}

void StationLink::ResetForTests() {
    for (StationKind k : {StationKind::Prepation, StationKind::Cooking, StationKind::MeetLayers}) SlotOf(k) = Slot{};
}

}  // namespace pz
