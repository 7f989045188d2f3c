#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene/UI.h"

namespace pz {

// Marks a dialog's root so that the back key can close it: the open dialog
// shown last is the one on top. Closing presses its close button (so its
// sound and its own handlers run), or runs `onClose` (the grown-up gate's own
// closing), or hides the root when it has neither.
class DialogBox : public Component {
public:
    Ref<Button> closeButton;        // optional
    std::function<void()> onClose;  // optional

    void OnEnable() override;
    void Close();
    unsigned shownOrder() const { return order_; }

    // The open dialog shown last in the loaded scenes, or none.
    static DialogBox* Topmost();

private:
    unsigned order_ = 0;
};

}  // namespace pz
