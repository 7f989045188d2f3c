/*
 * Runs the last pizza station, from laying toppings through oven and table to the coins. AddItem
 * reveals pieces press by press and unlocks the buttons in order; LoadOven, closeOven and
 * LoadServe switch the panels and trigger the topping copies; TakeBite, reached through
 * StationLink, counts bites and pays on the tenth. biteCount is the shared gate: once it reaches
 * kBitesToFinish, further bites are ignored, BackStep leads home and BackToOven does nothing.
 */
#include "pizza/MeetLayers.h"

#include <cstdint>

#include "ads/Vorn_AdsManager.h"
#include "effects/ScalePingPong.h"
#include "frame/PizzaLoadingScreen.h"
#include "pizza/KindSprite.h"
#include "pizza/StationLink.h"
#include "pizza/StationSteps.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SingleInstance.h"
#include "platform/scene/UnsetSafe.h"
#include "state/Coins.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"

namespace pz {

namespace {
Ref<MeetLayers> instance;


// The pulse that says "touch me next" on a topping button, if it has one.
Component* PulseOf(GameObject* go) { return go ? go->GetComponent<ScalePingPong>() : nullptr; }

// A position without a child gives null, which the helpers below accept, so AddItem also works
// with fewer buttons.
GameObject* ButtonObject(const Ref<GameObject>& scroller, int position) {
    if (!scroller || position < 0 || position >= scroller->childCount()) return nullptr;
    return scroller->child(position);
}

void SetInteractable(GameObject* go, bool on) {
    if (!go) return;
    if (auto* b = go->GetComponent<Button>()) b->interactable = on;
}

void RemovePulse(GameObject* go) {
    if (Component* pulse = PulseOf(go)) Destroy(pulse);
}

void StartPulse(GameObject* go) {
    if (Component* pulse = PulseOf(go)) pulse->SetEnabled(true);
}
}  // namespace

MeetLayers* MeetLayers::Instance() { return LiveInstance(instance); }

void MeetLayers::Awake() {
    if (!RegisterUnlessLive(instance, *this)) return;
    // Bites arrive through this link. The callback checks its Ref on each call, so a bite reported
    // after the station is gone does nothing.
    StationLink::Link(StationKind::MeetLayers, this, [self = Ref<MeetLayers>(this)] {
        if (self) self->TakeBite();
    });
}

int MeetLayers::Reward() {
    // Wraps like the 32-bit sum it is rather than overflowing.
    int64_t reward = int64_t(GameManager::Instance().selectedLevel) * kCoinsPerLevel + kCoinsPerLevel;
    // Level 0 pays 300 and level 4 pays 1500. The sum is made in 64 bits, and the unsigned casts
    // then keep its low 32 bits.
    return int32_t(uint32_t(uint64_t(reward)));
}

void MeetLayers::Start() {
    GameManager& run = GameManager::Instance();
    Vorn_SaveLoad::LoadProgressOnce();
    if (GameObject* list = scroller.get()) {
        for (int p = 0; p < list->childCount(); ++p) {
            GameObject* child = list->child(p);
            auto* button = child->GetComponent<Button>();
            if (!button) continue;
            Ref<MeetLayers> self(this);
            // p is both the child's position and the topping number AddItem switches on, so the
            // order of the children must match the cases there.
            button->AddListener([self, p] {
                if (self) self->AddItem(p);
            });
            // Only the first button starts usable; AddItem enables each later one when the topping
            // before it is complete.
            if (p != 0) button->interactable = false;
            else StartPulse(child);
        }
    }
    pizzaindex = run.pizzaIndex;
    Sprite cut = KindSprite(cutLayer, pizzaindex, "MeetLayers");
    Sprite sauce = KindSprite(sauseLayer, pizzaindex, "MeetLayers");
    if (cutLayerImage) cutLayerImage->sprite = cut;
    if (ovecutLayerImage) ovecutLayerImage->sprite = cut;
    if (sauseLayerImage) sauseLayerImage->sprite = sauce;
    if (ovesauseLayerImage) ovesauseLayerImage->sprite = sauce;
    if (serPizzaSpriteR) serPizzaSpriteR->sprite = KindSprite(pizza, pizzaindex, "MeetLayers");
    if (serTraySpriteR) serTraySpriteR->sprite = KindSprite(pizzaTray, pizzaindex, "MeetLayers");
    Vorn_AdsManager::ShowInterstitial();
}

void MeetLayers::AddItem(int index) {
    std::vector<Ref<Image>>* pieces = nullptr;
    int* counter = nullptr;
    // Pairs the topping's pieces with its counter. Numbers outside 0 to 3 are ignored, so an extra
    // button in the scroller lays nothing.
    switch (index) {
        case 0: pieces = &cheezImage; counter = &cheezindex; break;
        case 1: pieces = &oiliveImage; counter = &oilivesindex; break;
        case 2: pieces = &meatImage; counter = &meatindex; break;
        case 3: pieces = &capsicumImage; counter = &capsicumindex; break;
        default: return;
    }
    // With three pieces, the first three presses reveal one each and the fourth falls through to
    // the handover below. An empty slot still uses up its press, so it cannot stall the topping.
    if (*counter < int(pieces->size())) {
        if (Image* piece = (*pieces)[size_t(*counter)].get()) piece->gameObject().SetActive(true);
        ++*counter;
        return;
    }
    // The topping is complete: this press hands over to the next button.
    GameObject* done = ButtonObject(scroller, index);
    RemovePulse(done);
    SetInteractable(done, false);
    if (index < 3) {
        GameObject* following = ButtonObject(scroller, index + 1);
        SetInteractable(following, true);
        StartPulse(following);
    } else {
        // Position 3 is the last topping, so the way onward appears instead of another button.
        Show(next, true);
    }
}

void MeetLayers::LoadOven() {
    if (ToppingCopy* copy = ovenToppings.get()) copy->Copy();
    Show(toppingPanel, false);
    Show(ovenPanel, true);
    Show(Intigator, true);
}

void MeetLayers::closeOven() {
    if (ToppingCopy* copy = bakingToppings.get()) copy->Copy();
    Show(openoven, false);
    Show(closeoven, true);
    Show(loadServe, true);
    Show(Intigator, false);
}

void MeetLayers::LoadServe() {
    if (ToppingCopy* copy = servedToppings.get()) copy->Copy();
    Show(servePanel, true);
    Show(ovenPanel, false);
    Show(tapToEat, true);
}

void MeetLayers::TakeBite() {
    // A meal pays once: a tap after the last bite is not another pizza.
    if (biteCount >= kBitesToFinish) return;
    biteCount++;
    if (BiteSfx) BiteSfx->Play();
    // Bites one to nine stop here; the rest of the method runs only on the tenth, so its payment
    // is made once.
    if (biteCount < kBitesToFinish) return;
    // The tenth bite finishes the pizza; the plate is left with crumbs.
    Show(servedPizza, false);
    Show(crumbs, true);
    if (taskParticles) taskParticles->Play();
    if (taskSfx) taskSfx->Play();
    StartCoroutine(EnableOrDisable(2, levelCompletePanel, true));
    StartCoroutine(SpriteDisable(2, serPizzaSpriteR));
    StartCoroutine(SpriteDisable(2, serTraySpriteR));
    // The pizza's coins are the child's now: kept at once, so closing the game
    // before the panel has counted them loses nothing.
    Coins::Earn(SaveData::Instance().Coins, Reward());
    // Saved after the coins are added, so the written progress holds the reward.
    Vorn_SaveLoad::SaveProgress();
    StartCoroutine(AddCoins(2));
    if (rewardInfo) rewardInfo->text = "You Got " + std::to_string(Reward()) + " Coins!";
    Show(tapToEat, false);
}

PizzaHome::Step MeetLayers::BackStep() {
    // A meal pays once: the eaten pizza is not baked and eaten again.
    if (biteCount >= kBitesToFinish) return {kHomeScene, {}, false};
    // The scene name stays empty because PizzaHome runs the inScene action when one is set. The
    // question is asked only after at least one bite.
    if (servePanel && servePanel->activeSelf())
        return {"", [self = Ref<MeetLayers>(this)] { if (self) self->BackToOven(); }, biteCount > 0};
    // Loading the scene again drops the laid toppings, so leaving the oven counts as lost work
    // whatever was done there.
    if (ovenPanel && ovenPanel->activeSelf()) return {scene_names::kMeetLayers, {}, true};
    // A single laid piece of any topping is enough to ask first.
    bool laid = cheezindex + oilivesindex + meatindex + capsicumindex > 0;
    return {scene_names::kCooking, {}, laid};
}

void MeetLayers::BackToOven() {
    if (biteCount >= kBitesToFinish) return;
    // This count and the one in PizzaBites must go back to zero together. With ten marks and four
    // used, resetting only this one would leave six bites to report, and the tenth would not come.
    biteCount = 0;
    if (PizzaBites* area = bites.get()) area->Clear();
    Show(servePanel, false);
    Show(tapToEat, false);
    Show(ovenPanel, true);
    // Reverses what closeOven switched, so the oven can be shut and the pizza served again.
    Show(openoven, true);
    Show(closeoven, false);
    Show(loadServe, false);
    Show(Intigator, true);
}

void MeetLayers::Home() { StartCoroutine(loading(kHomeScene)); }

void MeetLayers::Retry() { StartCoroutine(loading(SceneManager::ActiveSceneName())); }

Routine MeetLayers::loading(std::string sceneName) {
    // There is no co_await in this method, so the bar is emptied and the panel shown during the
    // call itself; the routine it returns does the loading.
    if (fillBar) fillBar->SetFillAmount(0);
    Show(LoadingPanel, true);
    return PizzaLoadingScreen(fillBar, std::move(sceneName), "MeetLayers on '" + gameObject().name + "'");
}

Routine MeetLayers::SpriteDisable(float _Delay, Ref<SpriteRenderer> activateObject) {
    // Counts real time, unlike the game-time wait in AddCoins, so a changed time scale moves the
    // two apart. The ref is checked after the wait because the renderer may be gone.
    co_await Wait::RealSeconds(_Delay);
    if (activateObject) activateObject->SetEnabled(false);
}

Routine MeetLayers::AddCoins(float delay) {
    co_await Wait::Seconds(delay);
    if (CoinsAdder* adder = coinsAdder.get()) {
        // TakeBite has already earned and saved these coins, hence alreadyPaid. The amount and
        // that mark are set before addNow, so they are in place when the counting is asked for.
        adder->addCoins = Reward();
        adder->alreadyPaid = true;
        adder->addNow = true;
    }
}

}  // namespace pz
