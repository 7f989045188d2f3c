#include "platform/scene/Ease.h"

#include <cmath>

#include "platform/core/NamedValues.h"

namespace pz {

namespace {

constexpr float kPi = 3.14159265358979f;
// How far the back curves pull past their ends (about 10 % of the way).
constexpr float kBack = 1.70158f;

float OutBounce(float t) {
    // Four parabolic hops, each lower than the last, landing on 1.
    constexpr float k = 7.5625f, w = 2.75f;
    if (t < 1 / w) return k * t * t;
    if (t < 2 / w) { t -= 1.5f / w; return k * t * t + 0.75f; }
    if (t < 2.5f / w) { t -= 2.25f / w; return k * t * t + 0.9375f; }
    t -= 2.625f / w;
    return k * t * t + 0.984375f;
}

// A sine wave under an exponential envelope that has died away by t = 1.
float OutElastic(float t) { return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1; }

// Overshoots and rings about 1 under an envelope that closes at t = 1.
float Spring(float t) { return 1 - std::pow(1 - t, 3.0f) * std::cos(3 * kPi * t); }

constexpr Named<EaseType> kNames[] = {
    {EaseType::linear, "linear"},
    {EaseType::spring, "spring"},
    {EaseType::easeOutBack, "easeOutBack"},
    {EaseType::easeInBack, "easeInBack"},
    {EaseType::easeInBounce, "easeInBounce"},
    {EaseType::easeOutBounce, "easeOutBounce"},
    {EaseType::easeOutElastic, "easeOutElastic"},
    {EaseType::easeInElastic, "easeInElastic"},
};

}  // namespace

float Ease(EaseType type, float t) {
    // The ends are exact whatever the curve's rounding; NaN counts as the start.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (type) {
        case EaseType::linear: return t;
        case EaseType::spring: return Spring(t);
        case EaseType::easeInBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case EaseType::easeOutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case EaseType::easeOutBounce: return OutBounce(t);
        case EaseType::easeInBounce: return 1 - OutBounce(1 - t);
        case EaseType::easeOutElastic: return OutElastic(t);
        case EaseType::easeInElastic: return 1 - OutElastic(1 - t);
    }
    return t;
}

const char* EaseName(EaseType type) { return NameIn(kNames, type, "linear"); }

bool EaseFromName(std::string_view name, EaseType& out) { return ValueIn(kNames, name, out, LetterCase::ignored); }

}  // namespace pz
