#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pz {

// Escape, and the phone's back key: closes the open dialog on top, or else
// takes the screen's own step back (`onBack`). While the loading screen is
// up, or a full-screen ad, the key does nothing: the scene is on its way.
class BackKey : public Component {
public:
    static constexpr const char* kEscape = "escape";
    static constexpr const char* kPhoneBack = "ac back";

    std::function<void()> onBack;  // optional
    Ref<GameObject> LoadingPanel;  // optional

    void Update() override;
    // What one press does; also what the key runs.
    void Back();
};

}  // namespace pz
