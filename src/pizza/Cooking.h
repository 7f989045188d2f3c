#pragma once
#include <cstdint>

#include "pizza/SpriteAnim.h"
#include "pizza/SpritesElements.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/scene/Animation.h"
#include "state/SceneNames.h"

namespace pz {

// The sauce station, twin of the dough station: the stove control starts it,
// drops on the pan carry it on, the spread sauce ends it; the last step
// repeats for ever.
class Cooking : public Component {
public:
    // Each name is also the animation state its step plays; the last has none.
    enum class ActionType : int32_t {
        stoveOn, pourOil, pourOnion, pourTomatos, pourChilli, pourSoda, MixingLayers, layeringSause
    };
    static const char* ToString(ActionType step);
    static constexpr const char* kNextScene = scene_names::kMeetLayers;

    // The live station of the current scene, or none.
    static Cooking* Instance();

    SpriteAnim spriteAnimations;
    SpritesElements spriteElements;
    Ref<AudioSource> taskSfx;
    Ref<ParticleSystem> taskParticles;
    ActionType actionType = ActionType::stoveOn;

    void Awake() override;
    void Start() override;

    void TaskCount();
    void stoveButton();
    void LayeringScreen();
    void loadingScreen();
    // The child has done a step here (going back would lose it).
    bool started() const { return actionType != ActionType::stoveOn; }

private:
    Routine ProcessingAction(float actionDelay, float nextActionDelay, Ref<Animator> animatedObject,
                             Ref<GameObject> linkedObject, Ref<GameObject> nextActionObject);
    Routine mixture(float actionDelay);
    Routine loading();

    int index = 0;
};

}  // namespace pz
