#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/scene/Audio.h"
#include "platform/scene/UI.h"

namespace pz {

// The coin counter: shows the saved balance and, when a paying component sets
// addCoins and then addNow, adds and saves the amount at once and counts it
// into the label in visible steps (one every 0.1 s of real time) with a sound
// and an animation.
class CoinsAdder : public Component {
public:
    static constexpr double kStepSeconds = 0.1;

    Ref<Text> coins;
    int32_t totalCoins = 0;
    int32_t addCoins = 0;
    int32_t doItrations = 10;
    bool addNow = false;
    // Set with addNow when the payer has already put addCoins in the balance
    // and saved it: the label only counts it in.
    bool alreadyPaid = false;
    bool resetNow = false;
    Ref<AudioSource> coinSound;
    Ref<GameObject> coinsAnim;

    void Start() override;
    void Update() override;

    bool isCounting() const { return counting_ > 0; }  // the label is still on its way

private:
    Routine Counting(bool paid);
    void ShowTotal();

    int counting_ = 0;
};

}  // namespace pz
