#pragma once
#include <cstdint>

#include "frame/Gameplay_Level_Props.h"

namespace pz {

// "MyGamePlay": the frame's level play. Each of its 20 levels is a few waves
// of toppings to tap; even-numbered levels run against the clock. The six
// special levels follow them in the controller's list.
void BuildGamePlayScene();

inline constexpr int kGamePlayLevels = 20;

// The rules of level `index` (from 0), as the scene sets them.
struct LevelPlan {
    int32_t waves, targetsPerWave;
    Gameplay_Level_Props props;  // without its scene objects
};
LevelPlan PlanLevel(int index);

// Special level `index` (from 0): level play with a twist of its own
// (golden toppings, a rush against a short clock, or both) and a bigger reward.
struct SpecialPlan : LevelPlan {
    int32_t goldenEvery = 0;  // every n-th topping is golden, worth five
    float waveGap = 0.6f;
};
SpecialPlan PlanSpecialLevel(int index);

}  // namespace pz
