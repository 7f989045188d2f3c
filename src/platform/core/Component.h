#pragma once
#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace pz {

class GameObject;
class Collider2D;

using RoutineId = unsigned long long;

// A piece of behaviour or data attached to a scene object. The engine calls the
// handlers at fixed moments of the frame; see Engine::Step for the order.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Handlers (all optional).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    // Pointer over this object's 2D collider.
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    // 2D trigger contacts with another collider.
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

    // Runs the routine at once up to its first wait; it stops when this
    // object is deactivated or destroyed.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();
    // Delayed and repeating calls on the game clock; they stop with the routines.
    RoutineId Invoke(std::function<void()> fn, float delaySeconds);
    RoutineId InvokeRepeating(std::function<void()> fn, float delaySeconds, float repeatSeconds);
    // Stops the calls Invoke and InvokeRepeating started; the component's own
    // routines go on (StopAllCoroutines stops those).
    void CancelInvoke();

    template <class T> T* GetComponent() const;

private:
    friend class GameObject;
    friend class ObjectLifecycle;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered and OnDisable not yet
};

}  // namespace pz

#include "platform/core/GameObject.h"

namespace pz {
template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
}  // namespace pz
