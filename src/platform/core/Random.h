#pragma once
#include <cstdint>

namespace pz {

// The one seedable source of uniform random numbers.
class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);  // max <= min gives min
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // 0..1 inclusive
};

}  // namespace pz
