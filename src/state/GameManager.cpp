#include "state/GameManager.h"

#include "platform/core/ProcessState.h"

namespace pz {

GameManager& GameManager::Instance() {
    static GameManager instance;
    static const bool joined = (ProcessState::Join([] { instance = GameManager(); }), true);
    (void)joined;
    return instance;
}

void GameManager::ResetForTests() { Instance() = GameManager(); }

}  // namespace pz
