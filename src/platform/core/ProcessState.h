#pragma once
#include <functional>
#include <utility>

namespace pz::ProcessState {

// Process-wide state (the Instance() objects, caches, installed services)
// joins this list once, with a way to put itself back to how a fresh process
// finds it. A new test world calls ResetAll() once, so no test has to know
// which process-wide objects exist. Weak references to scene objects need no
// place here: they read as none once the engine that owned the object is gone.
void Join(std::function<void()> reset);
// Every joined reset, in the order they joined. Game threads are quiet then.
void ResetAll();

// A process-wide value, made on first use and made again (as a fresh process
// would find it) by ResetAll(). Declare it where the value is needed, usually
// as a function-local static:
//     GameManager& GameManager::Instance() {
//         static ProcessState::Value<GameManager> instance;
//         return *instance;
//     }
template <class T>
class Value {
public:
    Value() { Join([this] { value_ = T(); }); }
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;
    T& operator*() { return value_; }
    T* operator->() { return &value_; }

private:
    T value_{};
};

// Joins a reset from namespace scope, for a class-wide member that is not a
// Value: `const ProcessState::Joined joined{[] { Some::flag = false; }};`.
struct Joined {
    explicit Joined(std::function<void()> reset) { Join(std::move(reset)); }
};

}  // namespace pz::ProcessState
