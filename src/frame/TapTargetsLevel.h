#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/scene/Audio.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"

namespace pz {

// A level's own play: waves of toppings pop up on spots of the level; each tap
// catches one (a kill); a wave caught whole is an objective. When the last
// wave is caught the level is won through Vorn_GameController::LevelComplete().
// Runs on game time, so it waits while an instruction or a pause holds the
// clock, and stops once GameManager.showStats says the level has ended.
class TapTargetsLevel : public Component {
public:
    int32_t waves = 2;
    int32_t targetsPerWave = 3;
    std::vector<Sprite> targetSprites;  // picked in turn
    Vector2 targetSize{150, 150};
    std::vector<Vector3> spots;   // local positions a target may take; a wave uses distinct ones
    float firstDelay = 0.4f;      // game seconds before the first wave
    float waveGap = 0.6f;         // game seconds between waves
    Ref<AudioSource> tapSound;
    Ref<Text> waveLabel;          // "Wave 1 of 3"

    void Start() override;
    // Targets grow in with a small overshoot and bob gently, on game time.
    void Update() override;

    int32_t wave() const { return wave_; }

private:
    Routine Play();
    void SpawnWave();
    void Catch(GameObject* target);

    struct Live {
        Ref<GameObject> target;
        Vector3 spot;
        double bornAt;
    };
    std::vector<Live> live_;
    int32_t wave_ = 0;
    int32_t spawned_ = 0;
};

}  // namespace pz
