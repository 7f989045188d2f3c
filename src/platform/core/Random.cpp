#include "platform/core/Random.h"

#include <random>

#include "platform/core/Engine.h"

namespace pz {

void Random::InitState(uint32_t seed) { Engine::Current().random().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine::Current().random());
}

float Random::Range(float lo, float hi) {
    if (hi < lo) std::swap(lo, hi);
    // Both ends included: draw on a grid that reaches hi exactly.
    auto& g = Engine::Current().random();
    double u = double(g() - g.min()) / double(g.max() - g.min());
    return float(lo + (hi - lo) * u);
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace pz
