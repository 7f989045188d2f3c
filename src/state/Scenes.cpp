/*
 * Maps a scene value to its name; a value cast from outside the enum, such as 7, falls through the
 * switch and gives "7".
 */
#include "state/Scenes.h"

namespace pz {

std::string SceneName(Scenes scene) {
    switch (scene) {
        case Scenes::MySplashScreen: return "MySplashScreen";
        case Scenes::MyMainMenu: return "MyMainMenu";
        case Scenes::MyLevelSelection: return "MyLevelSelection";
        case Scenes::MyPlayerSelection: return "MyPlayerSelection";
        case Scenes::MyGamePlay: return "MyGamePlay";
    }
    return std::to_string(static_cast<int32_t>(scene));
}

}  // namespace pz
