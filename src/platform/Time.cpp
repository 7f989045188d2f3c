/*
 * Gives access to the current engine's clock values; only the time scale can be changed here.
 */
#include "platform/Time.h"

#include <algorithm>

#include "platform/Engine.h"

namespace pz {

float Time::deltaTime() { return Engine::Current().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime; }
double Time::time() { return Engine::Current().time; }
double Time::unscaledTime() { return Engine::Current().unscaledTime; }
float Time::timeScale() { return Engine::Current().timeScale; }
// Negative scales become 0, so -1 pauses scaled time and cannot run it backwards.
void Time::SetTimeScale(float scale) { Engine::Current().timeScale = std::max(0.0f, scale); }
long long Time::frameCount() { return Engine::Current().frameCount; }

}  // namespace pz
