/*
 * Reaches the shared GameManager through one function-local static holder.
 */
#include "state/GameManager.h"

#include "platform/core/ProcessState.h"

namespace pz {

GameManager& GameManager::Instance() {
    static ProcessState::Value<GameManager> instance;
    return *instance;
}

}  // namespace pz
