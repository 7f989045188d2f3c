#pragma once
#include <functional>

#ifndef PIZZA_SINGLE_THREAD
#include <mutex>
#include <thread>
#endif

namespace pz {

// The thread pieces the platform and its backends use, in one place. A build
// for a target without threads (the web build, PIZZA_SINGLE_THREAD) runs on
// one thread: its lock is nothing and every thread is the game thread.
#ifdef PIZZA_SINGLE_THREAD
class Mutex {
public:
    void lock() {}
    void unlock() {}
};
struct MutexLock {
    explicit MutexLock(Mutex&) {}
};
using ThreadId = int;
inline ThreadId CurrentThreadId() { return 0; }
#else
using Mutex = std::mutex;
using MutexLock = std::lock_guard<std::mutex>;
using ThreadId = std::thread::id;
inline ThreadId CurrentThreadId() { return std::this_thread::get_id(); }
#endif

// Runs `work` on a thread of its own and returns once it is done (on one
// thread: runs it here).
void RunOnOwnThreadAndWait(const std::function<void()>& work);

}  // namespace pz
