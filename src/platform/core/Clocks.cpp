/*
 * Steps both clocks by one frame; the cap precedes scaling, so 1 s at scale 2 adds 2/3 game
 * second.
 */
#include "platform/core/Clocks.h"

#include <algorithm>

namespace pz {

void Clocks::Advance(double realSeconds) {
    frameCount++;
    unscaledDeltaTime = float(std::min<double>(std::max(realSeconds, 0.0), maxDeltaTime));
    deltaTime = unscaledDeltaTime * timeScale;
    time += deltaTime;
    unscaledTime += unscaledDeltaTime;
}

}  // namespace pz
