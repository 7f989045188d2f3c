#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace pz {

// A notification with any number of listeners, called in subscription order.
// Add returns a token that Remove takes, so a listener can leave at any time.
// Raising is safe when a listener removes itself or others, or frees the object
// that owns the event: listeners removed (or freed) meanwhile are not called.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Token = unsigned long long;

    AdEvent() = default;
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;
    ~AdEvent() { Clear(); }

    Token Add(Handler fn) {
        auto e = std::make_shared<Entry>();
        e->token = next_++;
        e->fn = std::move(fn);
        entries_.push_back(e);
        return e->token;
    }
    // Removing a token that is not there changes nothing.
    bool Remove(Token token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if ((*it)->token == token) {
                (*it)->active = false;
                entries_.erase(it);
                return true;
            }
        return false;
    }
    void Clear() {
        for (auto& e : entries_) e->active = false;
        entries_.clear();
    }
    size_t listenerCount() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    void Raise(Args... args) const {
        // Work on a copy: a listener may change the list or free this event.
        auto copy = entries_;
        for (auto& e : copy)
            if (e->active) e->fn(args...);
    }

private:
    struct Entry {
        Token token = 0;
        Handler fn;
        bool active = true;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    Token next_ = 1;
};

}  // namespace pz
