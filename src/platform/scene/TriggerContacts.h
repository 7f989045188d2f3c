#pragma once
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace pz {

class Collider2D;

// Where a contact between two colliders stands in this pass.
enum class TriggerPhase {
    Enter,  // touching now, not in the last pass
    Stay,   // touching in both
    Exit,   // touching in the last pass, not now (or one of them went away)
};

// 2D trigger contacts: two enabled colliders on different objects, at least
// one a trigger, whose rectangles overlap. Each pass compares who touches
// with the last pass and tells the components of both objects, first the
// ended contacts, then the others in the order the colliders were found.
class TriggerContacts {
public:
    // Step 4 of the frame, over the colliders of the loaded scenes.
    void Update(const std::vector<Collider2D*>& colliders);

private:
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> contacts_;  // touching after the last pass
};

}  // namespace pz
