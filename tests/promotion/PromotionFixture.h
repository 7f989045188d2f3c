#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "support/HeadlessWorld.h"

namespace pz::test {

// Steps frames until `done` holds or `seconds` of real time have passed;
// answers from other threads arrive in real time, not in frame time.
inline bool StepUntil(HeadlessWorld& w, const std::function<bool()>& done, double seconds = 20) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        w.Step();
        std::this_thread::yield();
    }
    return true;
}

}  // namespace pz::test
