#pragma once

namespace pz {

// "Selection", the pizza choice: six kinds on cards (two open, two bought
// with coins, two opened by a video), the plate showing the chosen one, the
// next button, the coin balance, and the not-enough-coins and no-video dialogs.
void BuildSelectionScene();

}  // namespace pz
