/*
 * Enabling a dialog stamps it with the next number of a shared counter, so reopening one moves it
 * back to the top.
 */
#include "frame/DialogBox.h"

#include "platform/core/Engine.h"

namespace pz {

namespace {
unsigned shownSoFar = 0;
}

void DialogBox::OnEnable() { order_ = ++shownSoFar; }

void DialogBox::Close() {
    Button* close = closeButton.get();
    // A hidden or non-interactable button is passed over in favour of the next way to close.
    if (close && close->isActiveAndEnabled() && close->interactable) close->Click();
    else if (onClose) onClose();
    else gameObject().SetActive(false);
}

DialogBox* DialogBox::Topmost() {
    DialogBox* top = nullptr;
    for (DialogBox* d : Engine::Current().FindObjectsOfType<DialogBox>())
        if (d->isActiveAndEnabled() && !Engine::OnItsWayOut(*d) && (!top || d->shownOrder() > top->shownOrder())) top = d;
    return top;
}

}  // namespace pz
