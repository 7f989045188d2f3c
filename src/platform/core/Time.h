#pragma once

namespace pz {

// The frame clocks. Game time is real time times the time scale.
class Time {
public:
    static float deltaTime();          // this frame, game seconds
    static float unscaledDeltaTime();  // this frame, real seconds
    static double time();              // game seconds since start
    static double unscaledTime();      // real seconds since start
    static float timeScale();
    static void SetTimeScale(float scale);
    static long long frameCount();
};

}  // namespace pz
