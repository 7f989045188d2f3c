#pragma once
#include <functional>

namespace pz::ProcessState {

// Process-wide state (the Instance() objects and other class-wide members)
// joins this list when it is first created, with a way to put itself back to
// how a fresh process finds it. A test world calls ResetAll() once, so no
// fixture has to know which singletons exist.
void Join(std::function<void()> reset);
// Every joined reset, in the order they joined. Game threads are quiet then.
void ResetAll();

}  // namespace pz::ProcessState
