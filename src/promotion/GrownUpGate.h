#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/scene/UI.h"

namespace pz {

// Stands before every address the game opens: a grown-up holds the button
// for `holdSeconds` (a small child lets go sooner, and letting go starts
// over), then the address opens. Closing it opens nothing. Real time, so a
// paused game (time scale 0) still lets a grown-up through.
class GrownUpGate : public Component {
public:
    float holdSeconds = 3;
    Ref<Button> holdButton;
    Ref<Image> holdFill;  // filled as the hold goes on
    std::string url;
    std::function<void()> open;

    void Update() override;
    void Close();
    float held() const { return held_; }

private:
    float held_ = 0;
};

}  // namespace pz
