#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace pz {

// Raw pointer and key events of one frame, fed by the front end or a script.
struct PointerEvent {
    enum class Kind { Press, Move, Release };
    Kind kind;
    Vector2 screen;  // logical screen pixels, origin bottom left
};

// What components may poll.
class Input {
public:
    static Vector3 mousePosition();
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonUp(int button);    // released this frame
    static bool GetKeyUp(const std::string& key);  // released this frame ("escape", "space", "a")
};

}  // namespace pz
