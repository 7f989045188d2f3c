#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace pz {

// What a suspended routine waits for before the scheduler resumes it.
struct Wait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;                 // requested length (seconds kinds)
    std::function<bool()> condition;    // Until

    static Wait NextFrame() { return {}; }
    static Wait Seconds(double s) { return {Kind::GameSeconds, s, {}}; }
    static Wait RealSeconds(double s) { return {Kind::RealSeconds, s, {}}; }
    static Wait Until(std::function<bool()> c) { return {Kind::Until, 0, std::move(c)}; }
    // The clock picked by a flag, as many components choose between the two.
    static Wait SecondsOn(bool realTime, double s) { return realTime ? RealSeconds(s) : Seconds(s); }
};

// A timed sequence: a coroutine that co_awaits Wait values. Started through
// Component::StartCoroutine, which runs it at once up to its first wait; the
// engine resumes it once per frame when its wait is over.
class Routine {
public:
    struct promise_type {
        Wait wait;
        double deadline = 0;       // absolute clock value for the seconds kinds
        long long suspendFrame = 0;  // never resumed in the frame that suspended

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        struct Awaiter {
            promise_type* p;
            Wait w;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept;
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(Wait w) { return {this, std::move(w)}; }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { reset(); h_ = std::exchange(o.h_, {}); }
        return *this;
    }
    ~Routine() { reset(); }

    bool valid() const { return bool(h_); }
    bool done() const { return !h_ || h_.done(); }
    // True when the wait it is suspended on is over (clocks read from the engine).
    bool ReadyToResume() const;
    void Resume() { if (h_ && !h_.done()) h_.resume(); }

private:
    void reset() { if (h_) { h_.destroy(); h_ = {}; } }
    std::coroutine_handle<promise_type> h_;
};

}  // namespace pz
