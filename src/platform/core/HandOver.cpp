#include "platform/core/HandOver.h"

namespace pz {

void HandOverQueue::Post(std::function<void()> call) {
    MutexLock lock(mutex_);
    entries_.push_back({frame_.load(), std::move(call)});
}

void HandOverQueue::Drain() {
    const long long now = frame_.load();
    std::vector<Entry> due;
    {
        MutexLock lock(mutex_);
        auto split = entries_.begin();
        while (split != entries_.end() && split->frame < now) ++split;
        due.assign(std::make_move_iterator(entries_.begin()), std::make_move_iterator(split));
        entries_.erase(entries_.begin(), split);
    }
    // Outside the lock: a call may post again (it then runs next frame).
    for (auto& e : due) e.call();
}

size_t HandOverQueue::pending() const {
    MutexLock lock(mutex_);
    return entries_.size();
}

}  // namespace pz
