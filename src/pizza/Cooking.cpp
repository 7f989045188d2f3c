/*
 * Drives the sauce station as a chain of steps held in actionType. The stove button calls
 * TaskCount directly, and drops reach it through the callback that Awake gives to StationLink.
 * Each call starts the timed routines of the current step and moves actionType on at once, without
 * waiting for them. ProcessingAction then reveals the result and, a little later, the object for
 * the next step, which is what paces the player. The last step closes the cooking panel and shows
 * the finished layers whose sprites Start picked.
 */
#include "pizza/Cooking.h"

#include "ads/Vorn_AdsManager.h"
#include "frame/PizzaLoadingScreen.h"
#include "pizza/KindSprite.h"
#include "pizza/StationLink.h"
#include "pizza/StationSteps.h"
#include "platform/core/Engine.h"
#include "platform/core/SingleInstance.h"
#include "platform/scene/UnsetSafe.h"
#include "state/GameManager.h"
#include "state/Vorn_SaveLoad.h"

namespace pz {

namespace {
Ref<Cooking> instance;
}  // namespace

const char* Cooking::ToString(ActionType step) {
    switch (step) {
        case ActionType::stoveOn: return "stoveOn";
        case ActionType::pourOil: return "pourOil";
        case ActionType::pourOnion: return "pourOnion";
        case ActionType::pourTomatos: return "pourTomatos";
        case ActionType::pourChilli: return "pourChilli";
        case ActionType::pourSoda: return "pourSoda";
        case ActionType::MixingLayers: return "MixingLayers";
        case ActionType::layeringSause: return "layeringSause";
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn about a
    // new step that has no name here.
    return "";
}

Cooking* Cooking::Instance() { return LiveInstance(instance); }

void Cooking::Awake() {
    // A second station in the scene stops here, so it does not replace the live station's link.
    if (!RegisterUnlessLive(instance, *this)) return;
    // The callback holds a reference that is tested on each call, so a drop after the station is
    // gone does nothing.
    StationLink::Link(StationKind::Cooking, this, [self = Ref<Cooking>(this)] {
        if (self) self->TaskCount();
    });
}

void Cooking::Start() {
    GameManager& run = GameManager::Instance();
    Vorn_SaveLoad::LoadProgressOnce();
    index = run.pizzaIndex;
    SpritesElements& e = spriteElements;
    // One index picks both pictures, so the cut and sauce layers match the chosen pizza. TaskCount
    // enables them in the last step.
    if (Image* cut = e.cutLayerImage.get()) cut->sprite = KindSprite(e.cutLayer, index, "Cooking");
    if (Image* sauce = e.sauseLayerImage.get()) sauce->sprite = KindSprite(e.sauseLayer, index, "Cooking");
    Vorn_AdsManager::ShowInterstitial();
}

// In the steps that test an animator, an unset one skips the animation and its reveals, yet the
// step still counts and actionType moves on.
void Cooking::TaskCount() {
    SpritesElements& e = spriteElements;
    SpriteAnim& a = spriteAnimations;
    switch (actionType) {
        case ActionType::stoveOn:
            if (a.stoveOn) {
                StartCoroutine(EnableOrDisable(0.1f, e.stoveButton, false));
                // The fire appears after 0.2 seconds and the oil bottle 1 second later, at 1.2.
                StartCoroutine(ProcessingAction(0.2f, 1, a.stoveOn, e.stoveFire, e.oilBottle));
                StartCoroutine(EnableOrDisable(0.2f, e.rotatedButtion, true));
            }
            actionType = ActionType::pourOil;
            break;
        case ActionType::pourOil:
            StartCoroutine(EnableOrDisable(0.1f, e.oilBottle, false));
            if (a.pourOil) {
                StartCoroutine(Audio(1.1f, e.oilSfx));
                // The pour lasts 3 seconds, with its sound starting at 1.1; the oil layer shows at
                // 3 and the onion bowl at 4.
                StartCoroutine(ProcessingAction(3, 1, a.pourOil, e.oilLayer, e.onionBowl));
            }
            actionType = ActionType::pourOnion;
            break;
        case ActionType::pourOnion:
            if (a.pourOnion) StartCoroutine(ProcessingAction(0.5f, 1, a.pourOnion, e.onionLayer, e.tomatoBowl));
            actionType = ActionType::pourTomatos;
            break;
        case ActionType::pourTomatos:
            if (a.pourTomato) StartCoroutine(ProcessingAction(0.5f, 1, a.pourTomato, e.tomatLayer, e.chilliBowl));
            actionType = ActionType::pourChilli;
            break;
        case ActionType::pourChilli:
            if (a.pourChilli) StartCoroutine(ProcessingAction(0.5f, 1, a.pourChilli, e.chilliLayer, e.SodaBottle));
            actionType = ActionType::pourSoda;
            break;
        case ActionType::pourSoda:
            StartCoroutine(EnableOrDisable(0.1f, e.SodaBottle, false));
            if (a.pourSoda) {
                PlayIfSet(e.sodaSfx);
                StartCoroutine(ProcessingAction(2.5f, 1, a.pourSoda, e.SodaLayer, e.spoon));
            }
            actionType = ActionType::MixingLayers;
            break;
        case ActionType::MixingLayers:
            if (a.spoon) {
                // The mixing runs beside the spoon animation: 20 turns of 0.4 seconds make the
                // same 8 seconds after which ProcessingAction shows the mixed layer. Change one
                // length and the other has to follow.
                StartCoroutine(mixture(8));
                StartCoroutine(ProcessingAction(8, 1, a.spoon, e.mixedLayer, e.next));
                PlayIfSet(e.mixingLayersSfx);
            }
            actionType = ActionType::layeringSause;
            break;
        case ActionType::layeringSause:
            // The last step never moves the counter: every later call repeats it.
            Show(e.cookingPanel, false);
            // A layer for which Start found no sprite stays disabled instead of being drawn as an
            // empty image.
            if (Image* cut = e.cutLayerImage.get(); cut && cut->sprite) cut->SetEnabled(true);
            if (Image* sauce = e.sauseLayerImage.get(); sauce && sauce->sprite) sauce->SetEnabled(true);
            StartCoroutine(EnableOrDisable(0.5f, e.NextScene, true));
            break;
    }
}

void Cooking::stoveButton() { TaskCount(); }

void Cooking::LayeringScreen() { Show(spriteElements.layeringSreeen, true); }

void Cooking::loadingScreen() {
    Show(spriteElements.LoadingPanel, true);
    StartCoroutine(loading());
}

// Plays the step's animation, waits actionDelay, swaps the animated object for linkedObject, then
// waits nextActionDelay and shows nextActionObject. The references are taken by value because the
// routine outlives the call that started it.
Routine Cooking::ProcessingAction(float actionDelay, float nextActionDelay, Ref<Animator> animatedObject,
                                  Ref<GameObject> linkedObject, Ref<GameObject> nextActionObject) {
    if (Animator* anim = animatedObject.get()) {
        anim->gameObject().SetActive(true);
        // The state name must be read before the first wait, while actionType still names this
        // step; TaskCount moves it on right after starting the routine.
        anim->Play(ToString(actionType));
    }
    co_await Wait::Seconds(actionDelay);
    if (taskParticles) taskParticles->Play();
    PlayIfSet(taskSfx);
    // Looked up again because the object may have gone during the wait.
    if (Animator* anim = animatedObject.get()) anim->gameObject().SetActive(false);
    Show(linkedObject, true);
    co_await Wait::Seconds(nextActionDelay);
    Show(nextActionObject, true);
}

// The argument is ignored; the length comes from the loop alone. Each turn mirrors the layer for
// 0.2 seconds and turns it back for another 0.2.
Routine Cooking::mixture(float) {
    int layer = 0;
    for (int cycle = 0; cycle < 20; ++cycle) {
        if (spriteElements.mixingLayer) spriteElements.mixingLayer->localScale = {-1, 1, 1};
        co_await Wait::Seconds(0.2);
        if (spriteElements.mixingLayer) spriteElements.mixingLayer->localScale = {1, 1, 1};
        co_await Wait::Seconds(0.2);
        // A new layer of sauce every fifth turn, three at most.
        if (layer <= 2 && (cycle + 1) % 5 == 0 && size_t(layer) < spriteElements.mixtureLayers.size()) {
            Show(spriteElements.mixtureLayers[size_t(layer)], true);
            layer++;
        }
    }
}

Routine Cooking::loading() {
    // Not a coroutine itself: it hands on the routine that PizzaLoadingScreen returns, for
    // loadingScreen to start.
    return PizzaLoadingScreen(spriteElements.FillBar, kNextScene, "Cooking on '" + gameObject().name + "'");
}

}  // namespace pz
