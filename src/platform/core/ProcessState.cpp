/*
 * Keeps the reset callbacks in a list built on first use, so joins made during static
 * initialisation find it ready.
 */
#include "platform/core/ProcessState.h"

#include <vector>

namespace pz::ProcessState {

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void Join(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetAll() {
    for (auto& reset : Resets()) reset();
}

}  // namespace pz::ProcessState
