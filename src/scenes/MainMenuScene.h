#pragma once

namespace pz {

// "MainMenu", the pizza menu the splash opens: the title, the big play
// button (loading screen, then "Selection"), the store and privacy links,
// and the arcade button into the game frame's own menu.
void BuildMainMenuScene();

}  // namespace pz
