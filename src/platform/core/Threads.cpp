/*
 * Runs the work to completion before returning, so it may use the caller's locals.
 */
#include "platform/core/Threads.h"

namespace pz {

void RunOnOwnThreadAndWait(const std::function<void()>& work) {
#ifdef PIZZA_SINGLE_THREAD
    work();
#else
    std::thread worker(work);
    worker.join();
#endif
}

}  // namespace pz
