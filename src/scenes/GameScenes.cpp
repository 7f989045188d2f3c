#include "scenes/GameScenes.h"

#include "platform/Engine.h"
#include "scenes/AdsDemoScene.h"
#include "scenes/ConsentScene.h"
#include "scenes/FrameMainMenuScene.h"
#include "scenes/GamePlayScene.h"
#include "scenes/LevelSelectionScene.h"
#include "scenes/PlayerSelectionScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MotionDemoScene.h"
#include "scenes/SplashScreenScene.h"
#include "state/SceneNames.h"
#include "state/Scenes.h"

namespace pz {

void RegisterGameScenes(Engine& engine) {
    engine.RegisterScene(kFirstScene, BuildConsentScene);
    engine.RegisterScene(scene_names::kSplashScreen, BuildSplashScreenScene);
    engine.RegisterScene(scene_names::kMainMenu, BuildMainMenuScene);
    // The game frame, named by its Scenes values.
    engine.RegisterScene(SceneName(Scenes::MyMainMenu), BuildFrameMainMenuScene);
    engine.RegisterScene(SceneName(Scenes::MyPlayerSelection), BuildPlayerSelectionScene);
    engine.RegisterScene(SceneName(Scenes::MyLevelSelection), BuildLevelSelectionScene);
    engine.RegisterScene(SceneName(Scenes::MyGamePlay), BuildGamePlayScene);
    // Scenes that show one part of the game on its own.
    RegisterAdsDemoScene(engine);
    RegisterMotionDemoScene(engine);
}

}  // namespace pz
