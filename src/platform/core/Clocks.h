#pragma once

namespace pz {

// The frame clocks. Game time is real time times the time scale, so a scale of
// 0 stops game time and leaves real time running. A frame's real length is
// capped at maxDeltaTime: after a stall (a slow load, a breakpoint) the game
// takes one long step instead of leaping ahead.
struct Clocks {
    float deltaTime = 0;          // this frame, game seconds
    float unscaledDeltaTime = 0;  // this frame, real seconds
    float timeScale = 1;
    double time = 0;              // game seconds since start
    double unscaledTime = 0;      // real seconds since start
    long long frameCount = 0;     // frames begun, this one included
    float maxDeltaTime = 1.0f / 3.0f;

    // Begins a frame that lasted `realSeconds` (a negative length counts as 0).
    void Advance(double realSeconds);
};

}  // namespace pz
