/*
 * Reads the clocks of the current Engine afresh on each call and caches nothing. SetTimeScale is
 * the one write, and it turns a negative scale into 0, so game time cannot run backwards.
 */
#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace pz {

namespace {
const Clocks& Now() { return Engine::Current().clocks(); }
}  // namespace

float Time::deltaTime() { return Now().deltaTime; }
float Time::unscaledDeltaTime() { return Now().unscaledDeltaTime; }
double Time::time() { return Now().time; }
double Time::unscaledTime() { return Now().unscaledTime; }
float Time::timeScale() { return Now().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().clocks_.timeScale = std::max(0.0f, scale); }
long long Time::frameCount() { return Now().frameCount; }

}  // namespace pz
