#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pz {

// A pointing hand for a child who has not touched the screen for a while: it
// shows the next thing to tap, or slides from the next thing to drag to where
// it goes. The next thing is the last cue, in list order, whose item is shown
// (and, for a button, can be pressed): the stations reveal their items in play
// order and hide what has been used. Switched by the setting settings_keys::kHintHand
// (1 on, 0 off; on when never set).
class HintHand : public Component {
public:
    static constexpr float kIdleSeconds = 5;   // game time without a touch
    static constexpr float kSlideSeconds = 1.4f;

    struct Cue {
        Ref<GameObject> item;
        Ref<GameObject> target;  // none: a tap on the item
    };
    std::vector<Cue> cues;
    Ref<GameObject> hand;  // its fingertip is at the middle of its top edge
    float fingertipRise = 54;  // from the hand's middle up to its fingertip
    // Scene units per canvas pixel's worth of motion: 1 on a canvas, less
    // where the scene is laid out in larger units (the shop's are 72 px).
    float unitsPerPixel = 1;
    // The hand's size, and a rectangle it never enters (the banner ad's), both
    // in the hand's own space: sliding across it, the hand rides along its top.
    Vector2 handSize{100, 120};
    std::optional<Rect> keepOut;

    // Where the hand's middle goes for a fingertip at `fingertip`.
    Vector3 HandPosition(Vector3 fingertip) const;

    static bool Enabled();

    void Start() override;
    void Update() override;

    // The cue the hand would show now, or none.
    const Cue* NextCue() const;
    bool showing() const { return hand && hand->activeSelf(); }

private:
    void Place(Vector3 fingertip);
    float idle_ = 0;
    float phase_ = 0;
    const GameObject* shownItem_ = nullptr;
};

}  // namespace pz
