/*
 * Hands the engine a list of scene names, each with the function that builds the scene; nothing is
 * built here, as the builders are passed without being called. The names come from two places:
 * string constants for the cooking side of the game, and SceneName() over the Scenes values for
 * the frame. The two demo scenes do their own registering and are just given the engine.
 */
#include "scenes/GameScenes.h"

#include "platform/core/Engine.h"
#include "scenes/ConsentScene.h"
#include "scenes/CookingScene.h"
#include "scenes/FrameMainMenuScene.h"
#include "scenes/GamePlayScene.h"
#include "scenes/LevelSelectionScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MeetLayersScene.h"
#include "scenes/MotionDemoScene.h"
#include "scenes/PlayerSelectionScene.h"
#include "scenes/PrepationScene.h"
#include "scenes/ProductSelectionScene.h"
#include "scenes/PromotionDemoScene.h"
#include "scenes/SelectionScene.h"
#include "scenes/SplashScreenScene.h"
#include "state/SceneNames.h"
#include "state/Scenes.h"

namespace pz {

void RegisterGameScenes(Engine& engine) {
    // kFirstScene holds scene_names::kConsent, so this line covers the consent scene. Pointing it
    // at another scene would leave the consent name without a builder here.
    engine.RegisterScene(kFirstScene, BuildConsentScene);
    engine.RegisterScene(scene_names::kSplashScreen, BuildSplashScreenScene);
    engine.RegisterScene(scene_names::kMainMenu, BuildMainMenuScene);
    engine.RegisterScene(scene_names::kSelection, BuildSelectionScene);
    engine.RegisterScene(scene_names::kProductSelection, BuildProductSelectionScene);
    engine.RegisterScene(scene_names::kPrepation, BuildPrepationScene);
    engine.RegisterScene(scene_names::kCooking, BuildCookingScene);
    engine.RegisterScene(scene_names::kMeetLayers, BuildMeetLayersScene);
    // The game frame, named by its Scenes values.
    engine.RegisterScene(SceneName(Scenes::MyMainMenu), BuildFrameMainMenuScene);
    engine.RegisterScene(SceneName(Scenes::MyPlayerSelection), BuildPlayerSelectionScene);
    engine.RegisterScene(SceneName(Scenes::MyLevelSelection), BuildLevelSelectionScene);
    engine.RegisterScene(SceneName(Scenes::MyGamePlay), BuildGamePlayScene);
    // Scenes that show one part of the game on its own.
    RegisterMotionDemoScene(engine);
    RegisterPromotionDemoScene(engine);
}

}  // namespace pz
