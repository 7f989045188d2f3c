#include "effects/MotionNames.h"

#include <iterator>

namespace pz {

std::string EaseNameOf(int value) {
    static const char* kNames[] = {"linear",        "spring",        "easeOutBack",    "easeInBack",
                                   "easeInBounce",  "easeOutBounce", "easeOutElastic", "easeInElastic"};
    if (value >= 0 && value < int(std::size(kNames))) return kNames[value];
    return std::to_string(value);
}

std::string LoopNameOf(int value) {
    static const char* kNames[] = {"none", "loop", "pingPong"};
    if (value >= 0 && value < int(std::size(kNames))) return kNames[value];
    return std::to_string(value);
}

}  // namespace pz
