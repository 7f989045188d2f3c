#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Threads.h"

namespace pz {

// The one way work done on another thread (an ad network's start-up, an HTTP
// request) reaches the game: it posts a call here, and the engine runs the
// calls on the game thread at a fixed point of each frame. Work posted during
// frame N runs at the drain of frame N+1 or later, never in the frame that
// posted it, so a result never arrives halfway through the frame that asked.
// Threads keep the queue alive through a shared pointer, so a post after the
// engine is gone is simply dropped with the queue.
class HandOverQueue {
public:
    // Any thread.
    void Post(std::function<void()> call);
    // Game thread: notes the frame now running (the engine calls it first thing).
    void BeginFrame(long long frame) { frame_.store(frame); }
    // Game thread: runs, in posting order, every call posted before this frame.
    void Drain();
    // Calls waiting, for tests.
    size_t pending() const;

private:
    struct Entry {
        long long frame;
        std::function<void()> call;
    };
    mutable Mutex mutex_;
    std::vector<Entry> entries_;
    std::atomic<long long> frame_{0};
};

}  // namespace pz
