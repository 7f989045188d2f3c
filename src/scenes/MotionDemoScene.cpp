/*
 * Registers and builds a scene that runs the motion presets and the appear effect next to each
 * other. World sprites carry the drift and the spin, while a canvas holds three slices, a banner
 * and a replay button, all handed to one UIAnimationsManager. The replay button calls that
 * manager's AnimEffect to run the effect again.
 */
#include "scenes/MotionDemoScene.h"

#include <string>

#include "effects/UIAnimationsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Rendering.h"
#include "scenes/MotionPresets.h"
#include "scenes/SceneParts.h"
#include "state/SceneNames.h"

namespace pz {

namespace {

// Returns the object, not its renderer, so a call can be passed straight to a motion preset. The
// position is set before returning because AddFloat works out its target from it.
GameObject* ScenePicture(const std::string& name, const char* sprite, Vector2 size, Vector3 at, int order) {
    GameObject* go = GameObject::Create(name);
    go->localPosition = at;
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->size = size;
    sr->sortingOrder = order;
    return go;
}

}  // namespace

void RegisterMotionDemoScene(Engine& engine) { engine.RegisterScene(scene_names::kMotionDemo, BuildMotionDemoScene); }

void BuildMotionDemoScene() {
    parts::MainCamera();
    ScenePicture("Background", "art/menu_background", Screen::size, {0, 0, 0}, -10);
    // Drifts from (-500, 130) to (-450, 105) and back, 3 s each way.
    motion::AddFloat(ScenePicture("Floater", "art/pizza_slice", {120, 120}, {-500, 130, 0}, 0), {50, -25, 0}, 3);
    motion::AddSpin(ScenePicture("Spinner", "art/pizza_slice", {120, 120}, {470, 170, 0}, 0), 6);

    GameObject* canvas = parts::MakeCanvas();
    auto* ui = canvas->AddComponent<UIAnimationsManager>();
    for (int i = 0; i < 3; ++i) {
        // Centres fall at x -220, 0 and 220, so slices 160 wide stand 60 apart.
        Image* slice = parts::MakeImage("Item" + std::to_string(i), canvas, "art/pizza_slice", {160, 160},
                                        {-220.0f + 220.0f * float(i), 0, 0});
        ui->scaleAbleItems.push_back(&slice->gameObject());
    }
    Image* banner = parts::MakeImage("Banner", canvas, "art/title_banner", {760, 160}, {0, 240, 0});
    parts::MakeText("Label", &banner->gameObject(), "Pop!", 64, {560, 100}, {0, 20, 0}, parts::kCream, true);

    AudioSource* sfx = parts::MakeSoundEffects();
    Button* replay = parts::MakeButton("Replay", canvas, "art/button_play", {160, 160}, {0, -185, 0}, {}, sfx,
                                       [ui = Ref<UIAnimationsManager>(ui)] {
                                           if (ui) ui->AnimEffect();
                                       });
    // The pulse drives the button's own scale, so the button is listed below with the items that
    // do not grow.
    motion::AddPulse(&replay->gameObject());
    ui->nonScaleAbleItems = {&banner->gameObject(), &replay->gameObject()};

    // The defaults of the effect (1 s to grow, 0.3 s apart) with a pop, a spin and a fade.
    ui->scaleType = UIAnimationsManager::ScaleType::easeOutBack;
    ui->animationType = UIAnimationsManager::AnimationType::forthAnimType;
    ui->alphaChange = true;
}

}  // namespace pz
