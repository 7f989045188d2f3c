/*
 * Walks the dough through its steps in a fixed order. Each TaskCount call, arriving through
 * StationLink, performs the step held in actionType and moves it on, except at the last step.
 * ProcessingAction plays the step's animation, then reveals its result and, after a second wait,
 * the object for the next step. RollingScreen and loadingScreen open their panels separately from
 * that counter.
 */
#include "pizza/Prepation.h"

#include "ads/Vorn_AdsManager.h"
#include "frame/PizzaLoadingScreen.h"
#include "pizza/KindSprite.h"
#include "pizza/StationLink.h"
#include "pizza/StationSteps.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SingleInstance.h"
#include "platform/scene/UnsetSafe.h"
#include "state/GameManager.h"
#include "state/Vorn_SaveLoad.h"

namespace pz {

namespace {
Ref<Prepation> instance;
}  // namespace

// ProcessingAction plays the animator state of this name, so the spelling here must match the
// states in the animators.
const char* Prepation::ToString(ActionType step) {
    switch (step) {
        case ActionType::pourFlour: return "pourFlour";
        case ActionType::waterDroping: return "waterDroping";
        case ActionType::oilDroaping: return "oilDroaping";
        case ActionType::pourSoda: return "pourSoda";
        case ActionType::layerMixing: return "layerMixing";
        case ActionType::doughRolling: return "doughRolling";
        case ActionType::doughCutting: return "doughCutting";
    }
    return "";
}

Prepation* Prepation::Instance() { return LiveInstance(instance); }

void Prepation::Awake() {
    // A station left from an earlier visit is gone by now, so the new one registers.
    if (!RegisterUnlessLive(instance, *this)) return;
    // The callback checks its Ref on each call, so a drop reported after the station is gone does
    // nothing.
    StationLink::Link(StationKind::Prepation, this, [self = Ref<Prepation>(this)] {
        if (self) self->TaskCount();
    });
}

void Prepation::Start() {
    GameManager& run = GameManager::Instance();
    Vorn_SaveLoad::LoadProgressOnce();
    // Kept for the later steps, where TaskCount picks the pictures of the same kind again.
    index = run.pizzaIndex;
    if (Image* dye = spriteElements.dyeImage.get()) dye->sprite = KindSprite(spriteElements.dye, index, "Prepation");
    Vorn_AdsManager::ShowInterstitial();
}

void Prepation::TaskCount() {
    SpriteElements& e = spriteElements;
    SpriteAnimations& a = spriteAnimations;
    switch (actionType) {
        case ActionType::pourFlour:
            if (a.pourFlour) {
                PlayIfSet(e.flourSfx);
                // The flour layer shows after 4 s and the water jug 1 s later, so the child gets
                // the next item 5 s after the drop.
                StartCoroutine(ProcessingAction(4, 1, a.pourFlour, e.flourLayer, e.waterJug));
            }
            // Moved on only after the coroutine has started, because ProcessingAction reads
            // actionType for its animation name before its first wait. Moved earlier, the flour
            // step would play the water animation. The later steps keep the same order.
            actionType = ActionType::waterDroping;
            break;
        case ActionType::waterDroping:
            if (a.waterDroping) {
                PlayIfSet(e.waterSfx);
                StartCoroutine(ProcessingAction(4, 1, a.waterDroping, e.waterLayer, e.oilBottle));
            }
            actionType = ActionType::oilDroaping;
            break;
        case ActionType::oilDroaping:
            if (a.oilDroaping) {
                StartCoroutine(EnableOrDisable(2, e.oilSfx));
                StartCoroutine(ProcessingAction(4, 1, a.oilDroaping, e.oilLayer, e.sodaBottle));
            }
            actionType = ActionType::pourSoda;
            break;
        case ActionType::pourSoda:
            if (a.pourSoda) {
                PlayIfSet(e.sodaSfx);
                StartCoroutine(ProcessingAction(2.5f, 1, a.pourSoda, e.sodaLayer, e.Spoon));
            }
            actionType = ActionType::layerMixing;
            break;
        case ActionType::layerMixing:
            if (a.layerMixing) {
                // Runs beside ProcessingAction: this one flips the layers while the other times
                // the step and reveals the mixture.
                StartCoroutine(mixture(3));
                PlayIfSet(e.mixingSfx);
                StartCoroutine(ProcessingAction(3, 1, a.layerMixing, e.layersMixtured, e.nextButton));
            }
            actionType = ActionType::doughRolling;
            break;
        case ActionType::doughRolling: {
            StartCoroutine(EnableOrDisable(0.1f, e.Dough, false));
            // The object revealed after the rolling is the one that carries the image; with no
            // image an empty ref is passed.
            Ref<GameObject> cutter = e.dyeImage ? Ref<GameObject>(&e.dyeImage->gameObject()) : Ref<GameObject>();
            if (a.doughRolling) {
                Show(e.mixingPanel, false);
                StartCoroutine(ProcessingAction(3, 1, a.doughRolling, e.DoughLayer, cutter));
            }
            actionType = ActionType::doughCutting;
            // Only an image that already has a sprite gets the kind's picture; one without stays
            // empty. The cut layer below follows the same rule.
            if (Image* dye = e.dyeImage.get(); dye && dye->sprite) dye->sprite = KindSprite(e.dye, index, "Prepation");
            if (Image* cut = e.CutLayerImage.get(); cut && cut->sprite)
                cut->sprite = KindSprite(e.doughShape, index, "Prepation");
            break;
        }
        case ActionType::doughCutting: {
            // The last step never moves the counter: every later drop cuts again.
            StartCoroutine(EnableOrDisable(0.1f, e.DoughLayer, false));
            if (Image* dye = e.dyeImage.get(); dye && dye->sprite) dye->SetEnabled(true);
            // Stays an empty ref when there is no cut layer image, so the step can still go on to
            // NextScene.
            Ref<GameObject> cutShape;
            if (Image* cut = e.CutLayerImage.get()) {
                if (cut->sprite) cut->SetEnabled(true);
                cutShape = &cut->gameObject();
            }
            // The wait is only 0.1 s, so the cut shape appears almost at once and NextScene
            // follows about 1.1 s after the drop.
            StartCoroutine(ProcessingAction(0.1f, 1, a.doughCutting, cutShape, e.NextScene));
            break;
        }
    }
}

void Prepation::RollingScreen() { Show(spriteElements.rollingPanel, true); }

void Prepation::loadingScreen() {
    Show(spriteElements.LoadingPanel, true);
    StartCoroutine(loading());
}

Routine Prepation::ProcessingAction(float actionDelay, float nextActionDelay, Ref<Animator> animatedObject,
                                    Ref<GameObject> linkedObject, Ref<GameObject> nextActionObject) {
    // Runs at once up to the first wait, so the state is the step being performed.
    if (Animator* anim = animatedObject.get()) {
        anim->gameObject().SetActive(true);
        anim->Play(ToString(actionType));
    }
    co_await Wait::Seconds(actionDelay);
    PlayIfSet(spriteElements.taskSfx);
    if (taskParticles) taskParticles->Play();
    // Fetched again because the animator may have been destroyed during the wait. Its object is
    // hidden just before the finished layer takes its place.
    if (Animator* anim = animatedObject.get()) anim->gameObject().SetActive(false);
    Show(linkedObject, true);
    co_await Wait::Seconds(nextActionDelay);
    Show(nextActionObject, true);
}

Routine Prepation::mixture(float) {
    // Five rounds of two 0.3 s waits last about 3 s, the same as the delay TaskCount gives the
    // mixing animation. Changing one means changing the other.
    for (int i = 0; i < 5; ++i) {
        // A negative x scale mirrors the layers, which looks like stirring. Each round ends
        // unmirrored, so the picture is left the right way round.
        if (spriteElements.layersMixing) spriteElements.layersMixing->localScale = {-1, 1, 1};
        co_await Wait::Seconds(0.3);
        if (spriteElements.layersMixing) spriteElements.layersMixing->localScale = {1, 1, 1};
        co_await Wait::Seconds(0.3);
    }
}

Routine Prepation::loading() {
    // Has no wait of its own: it hands back the shared loading routine, which loadingScreen starts
    // after showing the panel.
    return PizzaLoadingScreen(spriteElements.FillBar, kNextScene, "Prepation on '" + gameObject().name + "'");
}

}  // namespace pz
