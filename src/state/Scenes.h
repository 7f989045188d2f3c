#pragma once
#include <cstdint>
#include <string>

namespace pz {

// The game frame's scenes; each value's name is the scene it loads.
enum class Scenes : int32_t { MySplashScreen = 0, MyMainMenu, MyLevelSelection, MyPlayerSelection, MyGamePlay };

// "MyLevelSelection" for Scenes::MyLevelSelection; a value outside the list
// reads as its number.
std::string SceneName(Scenes scene);

}  // namespace pz
