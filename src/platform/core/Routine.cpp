#include "platform/core/Routine.h"

#include "platform/core/Engine.h"

namespace pz {

namespace {
// A wait of t seconds ends on the first frame whose clock has moved t on;
// the tolerance absorbs the rounding of summed frame durations.
constexpr double kTolerance = 1e-6;
}  // namespace

void Routine::promise_type::Awaiter::await_suspend(std::coroutine_handle<>) noexcept {
    const Clocks& e = Engine::Current().clocks();
    p->wait = std::move(w);
    switch (p->wait.kind) {
        case Wait::Kind::GameSeconds: p->deadline = e.time + p->wait.seconds; break;
        case Wait::Kind::RealSeconds: p->deadline = e.unscaledTime + p->wait.seconds; break;
        default: p->deadline = 0; break;
    }
    p->suspendFrame = e.frameCount;
}

bool Routine::ReadyToResume() const {
    if (!h_ || h_.done()) return false;
    const auto& p = h_.promise();
    const Clocks& e = Engine::Current().clocks();
    if (e.frameCount <= p.suspendFrame) return false;
    switch (p.wait.kind) {
        case Wait::Kind::NextFrame: return true;
        case Wait::Kind::GameSeconds: return e.time + kTolerance >= p.deadline;
        case Wait::Kind::RealSeconds: return e.unscaledTime + kTolerance >= p.deadline;
        case Wait::Kind::Until: return !p.wait.condition || p.wait.condition();
    }
    return true;
}

}  // namespace pz
