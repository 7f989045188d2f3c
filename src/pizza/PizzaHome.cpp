/*
 * Leads the child out of a pizza screen, asking first where work would be lost. Back takes a step
 * at once or parks it in pending_ until GoBack; Take runs a step inside the scene or passes its
 * scene name to Leave, which starts the loading screen. Leave sets leaving_ and nothing here
 * clears it, so a second press cannot start a second load.
 */
#include "pizza/PizzaHome.h"

#include "frame/PizzaLoadingScreen.h"
#include "platform/scene/UnsetSafe.h"
#include "state/SceneNames.h"

namespace pz {

bool PizzaHome::Busy() const {
    // Not while a loading screen is already taking the child on.
    return leaving_ || (LoadingPanel && LoadingPanel->activeInHierarchy());
}

void PizzaHome::Ask() {
    if (Busy()) return;
    Show(dialog, true);
}

void PizzaHome::Stay() {
    Show(dialog, false);
    Show(backDialog, false);
}

void PizzaHome::GoHome() { Leave(scene_names::kMainMenu); }

void PizzaHome::Back() {
    if (Busy()) return;
    Step step = backStep ? backStep() : Step{scene_names::kMainMenu, {}, false};
    if (step.losesWork && backDialog) {
        // The yes takes the step that was asked about.
        pending_ = std::move(step);
        Show(backDialog, true);
        return;
    }
    Take(step);
}

void PizzaHome::GoBack() {
    // Stay leaves pending_ filled, so a yes counts only while its question is open.
    if (Busy() || !backDialog || !backDialog->activeSelf()) return;
    Show(backDialog, false);
    Take(pending_);
}

void PizzaHome::Take(const Step& step) {
    if (step.inScene) {
        step.inScene();
        return;
    }
    // A step with neither action nor scene name falls back to the pizza menu.
    Leave(step.scene.empty() ? std::string(scene_names::kMainMenu) : step.scene);
}

void PizzaHome::Leave(const std::string& scene) {
    if (leaving_) return;
    leaving_ = true;
    Show(dialog, false);
    Show(backDialog, false);
    if (fillBar) fillBar->SetFillAmount(0);
    Show(LoadingPanel, true);
    StartCoroutine(PizzaLoadingScreen(fillBar, scene, "PizzaHome on '" + gameObject().name + "'"));
}

}  // namespace pz
