/*
 * Builds a still kitchen screen: the chosen pizza's cut shape, a note and one button that loads
 * the main menu straight away, with no question and no loading screen.
 */
#include "scenes/PrepationPlaceholderScene.h"

#include "pizza/PizzaKinds.h"
#include "platform/Scene.h"
#include "scenes/PizzaSceneParts.h"
#include "scenes/SceneParts.h"
#include "state/SceneNames.h"

namespace pz {

using namespace parts;

void BuildPrepationPlaceholderScene() {
    MainCamera();
    MakeMusic();
    Ref<AudioSource> sfx = MakeSoundEffects();
    GameObject* canvas = MakeCanvas();
    MakeImage("Background", canvas, "art/kitchen_background", {1280, 720}, {0, 0});
    MakeImage("Dough", canvas, PizzaKinds::Chosen("Prepation").cutShape(), {240, 240}, ScreenPoint(420, 400));
    MakeText("Note", canvas, "The dough station opens soon!", 40, {760, 60}, ScreenPoint(420, 200), kDarkText, true);
    // The label keeps to x 24 to 160 of the 240 px picture, so it sits left of the middle.
    MakePillButton("HomeButton", canvas, "art/button_next", {240, 110}, ScreenPoint(1010, 590), "Home", 24, 160, sfx,
                   [] { SceneManager::LoadScene(scene_names::kMainMenu); }, 40);
}

}  // namespace pz
