#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene/UI.h"

namespace pz {

// The gift button of the timed rewards: its label counts down, then says the
// gift can be opened; after a claim it shows what was won for a moment.
class TimedGiftView : public Component {
public:
    Ref<Text> label;
    Ref<Text> wonLabel;       // "+50 Stars", hidden between claims
    float wonSeconds = 2.5f;  // how long the win stays up

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int token_ = 0;
    double wonUntil_ = 0;
};

}  // namespace pz
