#pragma once
#include <cstdint>

#include "frame/Gameplay_Level_Props.h"

namespace pz {

// "MyGamePlay": the frame's level play. Each of its 20 levels is a few waves
// of toppings to tap; even-numbered levels run against the clock.
void BuildGamePlayScene();

inline constexpr int kGamePlayLevels = 20;

// The rules of level `index` (from 0), as the scene sets them.
struct LevelPlan {
    int32_t waves, targetsPerWave;
    Gameplay_Level_Props props;  // without its scene objects
};
LevelPlan PlanLevel(int index);

}  // namespace pz
