#pragma once

namespace pz {

// "MyMainMenu": the game frame's menu with settings, profile, coins, a timed
// gift, remove-ads, reset, help and exit, and play into player selection.
void BuildFrameMainMenuScene();

}  // namespace pz
