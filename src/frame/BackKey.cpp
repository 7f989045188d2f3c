/*
 * Polls two key names each frame and turns a release into one step back, where the first case that
 * applies wins.
 */
#include "frame/BackKey.h"

#include "frame/DialogBox.h"
#include "platform/core/Engine.h"
#include "platform/scene/Input.h"
#include "platform/ads/AdNetworks.h"

namespace pz {

void BackKey::Update() {
    if (Input::GetKeyUp(kEscape) || Input::GetKeyUp(kPhoneBack)) Back();
}

void BackKey::Back() {
    if (AdNetworks::FullScreenAdShowing()) return;
    if (GameObject* loading = LoadingPanel.get(); loading && loading->activeInHierarchy()) return;
    if (DialogBox* top = DialogBox::Topmost()) {
        top->Close();
        // Returning here keeps one press from also running onBack.
        return;
    }
    if (onBack) onBack();
}

}  // namespace pz
