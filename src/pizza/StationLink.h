#pragma once
#include <functional>

#include "platform/core/Component.h"

namespace pz {

// The stations drag and drop and the bite areas call. Each station links
// itself here when it registers as its class's Instance, with the one
// operation they call (TaskCount, or TakeBite for the toppings station); so
// Drag and MaskManager need not know the stations' classes. A station counts
// as live while its object is in a loaded scene and not being destroyed, the
// same test its Instance accessor makes.
enum class StationKind { Prepation, Cooking, MeetLayers };

class StationLink {
public:
    static void Link(StationKind kind, Component* station, std::function<void()> operation);
    static bool IsLive(StationKind kind);
    // Calls the live station's operation; false (nothing called) when none is live.
    static bool Call(StationKind kind);
};

}  // namespace pz
