#include "pizza/PizzaHome.h"

#include "frame/PizzaLoadingScreen.h"
#include "platform/scene/UnsetSafe.h"
#include "state/SceneNames.h"

namespace pz {

void PizzaHome::Ask() {
    // Not while a loading screen is already taking the child on.
    if (leaving_ || (LoadingPanel && LoadingPanel->activeInHierarchy())) return;
    Show(dialog, true);
}

void PizzaHome::Stay() { Show(dialog, false); }

void PizzaHome::GoHome() {
    if (leaving_) return;
    leaving_ = true;
    Show(dialog, false);
    if (fillBar) fillBar->SetFillAmount(0);
    Show(LoadingPanel, true);
    StartCoroutine(PizzaLoadingScreen(fillBar, scene_names::kMainMenu, "PizzaHome on '" + gameObject().name + "'"));
}

}  // namespace pz
