#include "effects/MotionNames.h"

#include <iterator>

#include "platform/scene/Ease.h"
#include "platform/scene/Tween.h"

namespace pz {

// The driver's enumerations list their members in the facility's own order,
// so a value is an index into the facility's names.
std::string EaseNameOf(int value) {
    if (value >= 0 && value < int(std::size(kAllEases))) return EaseName(kAllEases[value]);
    return std::to_string(value);
}

std::string LoopNameOf(int value) {
    if (value >= 0 && value <= int(Tween::Loop::pingPong)) return Tween::LoopName(Tween::Loop(value));
    return std::to_string(value);
}

}  // namespace pz
