#pragma once

namespace pz {

// "MyLevelSelection": 20 level cards and six special levels bought with
// coins, two tabs, the unlock panel, unlock-all, and play into level play.
void BuildLevelSelectionScene();

inline constexpr int kNormalLevels = 20;
inline constexpr int kSpecialLevels = 6;

}  // namespace pz
