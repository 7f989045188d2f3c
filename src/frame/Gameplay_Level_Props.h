#pragma once
#include <cstdint>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace pz {

// One level of level play: its content and its rules.
struct Gameplay_Level_Props {
    Ref<GameObject> gameLevel;   // shown for the level played, destroyed for the others
    Ref<GameObject> spawnPoint;  // where the player stands: position and rotation
    int32_t winReward = 0;
    int32_t loseReward = 0;
    bool isKillingIncluded = false;
    int32_t targetsToKill = 0;  // for the level's play code
    int32_t perKillReward = 0;
    bool isObjecttiveIncluded = false;
    int32_t totalObjectives = 0;  // for the level's play code
    int32_t perObjectiveReward = 0;
    bool isTimeBased = false;
    int32_t timeInSeconds = 0;
    int32_t timeReward = 0;
    bool failOnTimeUp = false;
    bool showInstruction = false;
    std::string levelInstruction;
};

}  // namespace pz
