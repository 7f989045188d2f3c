#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Animation.h"
#include "platform/scene/Audio.h"
#include "platform/scene/Physics2D.h"

namespace pz {

class ScalePingPong;

// An item the player moves with a finger: it follows the pointer while held
// and springs back to its rest place when let go. When its trigger contact
// with a target begins, the target's tag and the live station decide whether
// the drop counts; a counted drop calls the station once and hides the item.
class Drag : public Component {
public:
    bool isCanvasObject = false;          // a UI element: follows the pointer in canvas units
    Ref<AudioSource> MouseDownSFX;        // optional: played on a press
    Ref<GameObject> MouseDownIndicator;   // optional: hint while held, hidden over a trigger
    Ref<GameObject> MouseUpIndicator;     // optional: hint while resting
    Ref<ParticleSystem> triggerParticles; // optional: plays while held
    int32_t downSortingOrder = 0;         // drawing order while held
    int32_t upSortinggOrder = 0;          // drawing order after release
    int32_t totalTriggers = 0;            // held for the scene; not read

    static constexpr float kSauceStep = 0.03f;  // opacity one spoon contact adds

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    Vector2 restPosition() const { return InitialPosition; }

private:
    void SetSortingOrder(int32_t order);
    // The pointer as a scene point: canvas units for a UI item, else through the main camera.
    Vector3 PointerPoint() const;
    // Counted drops hide the item; false when this contact does nothing.
    bool Route(GameObject& target);
    void Consume();

    Vector2 InitialPosition;
    Vector2 MousePosition;
    Vector3 screenPoint;
    Vector3 offset;
    float deltaX = 0, deltaY = 0;
    Ref<ScalePingPong> pingPong;
    bool isPosAssigned = false;
    Ref<BoxCollider2D> boxCollider;
    Ref<Animator> m_Animator;
    Ref<GameObject> m_Parent;
};

}  // namespace pz
