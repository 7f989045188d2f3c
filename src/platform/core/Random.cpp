#include "platform/core/Random.h"

#include <random>

#include "platform/core/Engine.h"

namespace pz {

namespace {

// A whole number in [0, range) from the engine's raw 32-bit output, by
// multiplying and keeping the high half, drawing again only for the few
// values that would favour some results (Lemire's method). The standard
// library's distributions differ from one library to the next; this is the
// one libstdc++ uses for a 32-bit engine, made here so that every build, the
// web one on libc++ included, draws the same numbers from one seed.
uint32_t Below(std::mt19937& g, uint32_t range) {
    uint64_t product = uint64_t(uint32_t(g())) * range;
    uint32_t low = uint32_t(product);
    if (low < range) {
        uint32_t threshold = uint32_t(-range) % range;
        while (low < threshold) {
            product = uint64_t(uint32_t(g())) * range;
            low = uint32_t(product);
        }
    }
    return uint32_t(product >> 32);
}

}  // namespace

void Random::InitState(uint32_t seed) { Engine::Current().random().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint32_t span = uint32_t(int64_t(maxExclusive) - int64_t(minInclusive));
    return int(int64_t(minInclusive) + Below(Engine::Current().random(), span));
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
