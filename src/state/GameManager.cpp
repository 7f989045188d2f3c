#include "state/GameManager.h"

namespace pz {

GameManager& GameManager::Instance() {
    static GameManager instance;
    return instance;
}

void GameManager::ResetForTests() { Instance() = GameManager(); }

}  // namespace pz
