#pragma once
#include <cstdint>

#include "pizza/SpriteAnimations.h"
#include "pizza/SpriteElements.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/scene/Animation.h"
#include "state/SceneNames.h"

namespace pz {

// The dough station: a step machine. Every TaskCount() performs the step the
// counter names (animation, sounds, the result and the next tool appear) and
// moves the counter on; the cutting step repeats for ever.
class Prepation : public Component {
public:
    // Each name is also the animation state its step plays.
    enum class ActionType : int32_t {
        pourFlour, waterDroping, oilDroaping, pourSoda, layerMixing, doughRolling, doughCutting
    };
    static const char* ToString(ActionType step);
    static constexpr const char* kNextScene = scene_names::kCooking;

    // The live station of the current scene, or none.
    static Prepation* Instance();

    SpriteAnimations spriteAnimations;
    SpriteElements spriteElements;
    Ref<ParticleSystem> taskParticles;
    ActionType actionType = ActionType::pourFlour;

    void Awake() override;
    void Start() override;

    void TaskCount();
    void RollingScreen();
    void loadingScreen();
    // The child has done a step here (going back would lose it).
    bool started() const { return actionType != ActionType::pourFlour; }

private:
    Routine ProcessingAction(float actionDelay, float nextActionDelay, Ref<Animator> animatedObject,
                             Ref<GameObject> linkedObject, Ref<GameObject> nextActionObject);
    Routine mixture(float actionDelay);
    Routine loading();

    int index = 0;
};

}  // namespace pz
