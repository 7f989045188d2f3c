#include "scenes/GameScenes.h"

#include "platform/Engine.h"
#include "scenes/AdsDemoScene.h"
#include "scenes/ConsentScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MotionDemoScene.h"
#include "scenes/SplashScreenScene.h"

namespace pz {

void RegisterGameScenes(Engine& engine) {
    engine.RegisterScene(kFirstScene, BuildConsentScene);
    engine.RegisterScene("SplashScreen", BuildSplashScreenScene);
    engine.RegisterScene("MainMenu", BuildMainMenuScene);
    // Scenes that show one part of the game on its own.
    RegisterAdsDemoScene(engine);
    RegisterMotionDemoScene(engine);
}

}  // namespace pz
