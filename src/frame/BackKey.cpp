#include "frame/BackKey.h"

#include "frame/DialogBox.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "promotion/GrownUpGate.h"
#include "platform/ads/AdNetworks.h"

namespace pz {

void BackKey::Update() {
    if (Input::GetKeyUp(kEscape) || Input::GetKeyUp(kPhoneBack)) Back();
}

void BackKey::Back() {
    if (AdNetworks::FullScreenAdShowing()) return;
    if (GameObject* loading = LoadingPanel.get(); loading && loading->activeInHierarchy()) return;
    // The grown-up gate stands over every dialog.
    if (auto* gate = Engine::Current().FindObjectOfType<GrownUpGate>()) {
        gate->Close();
        return;
    }
    if (DialogBox* top = DialogBox::Topmost()) {
        top->Close();
        return;
    }
    if (onBack) onBack();
}

}  // namespace pz
