#pragma once
#include "platform/core/Component.h"

namespace pz {

// A short line with a picture that says what a purchase or an unlock just
// did ("No more ads!"), shown over everything for a moment and then gone.
// Real time, so a paused game (the store panel) still sees it go.
class DoneNotice : public Component {
public:
    float showSeconds = 2.5f;
    void Update() override;

private:
    float shown_ = 0;
};

}  // namespace pz
