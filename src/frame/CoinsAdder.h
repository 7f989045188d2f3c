#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/scene/Audio.h"
#include "platform/scene/UI.h"

namespace pz {

// The coin counter: shows the saved balance and, when a paying component sets
// addCoins and then addNow, adds the amount in visible steps (one every 0.1 s
// of real time) with a sound and an animation, then saves.
class CoinsAdder : public Component {
public:
    static constexpr double kStepSeconds = 0.1;

    Ref<Text> coins;
    int32_t totalCoins = 0;
    int32_t addCoins = 0;
    int32_t doItrations = 10;
    bool addNow = false;
    bool resetNow = false;
    Ref<AudioSource> coinSound;
    Ref<GameObject> coinsAnim;

    void Start() override;
    void Update() override;

private:
    Routine Counting();
    void ShowTotal();
};

}  // namespace pz
