#pragma once
#include <string>
#include <string_view>

namespace pz {

// Easing curves of the tween facility. A curve maps the share of a motion's
// time that has passed (0..1) to the share of the way covered: 0 at 0 and 1 at
// 1 exactly; in between the back, elastic and spring curves overshoot.
enum class EaseType {
    linear,
    spring,
    easeOutBack,
    easeInBack,
    easeInBounce,
    easeOutBounce,
    easeOutElastic,
    easeInElastic,
};

inline constexpr EaseType kAllEases[] = {
    EaseType::linear,       EaseType::spring,        EaseType::easeOutBack,    EaseType::easeInBack,
    EaseType::easeInBounce, EaseType::easeOutBounce, EaseType::easeOutElastic, EaseType::easeInElastic,
};

// The curve's value at `t`; t is clamped to 0..1 first.
float Ease(EaseType type, float t);

// "easeOutBack" and the like.
const char* EaseName(EaseType type);
// Finds a curve by its name, whatever the letter case; false for an unknown name.
bool EaseFromName(std::string_view name, EaseType& out);

}  // namespace pz
