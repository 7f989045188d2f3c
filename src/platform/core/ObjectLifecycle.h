#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace pz {

class RoutineScheduler;

// When a component's handlers run: created and enabled as soon as its object
// is active in a loaded scene, disabled when it or its object goes inactive,
// first-frame, per-frame and late handlers from the frame, destroyed at the
// end of the frame that asked for it.
class ObjectLifecycle {
public:
    explicit ObjectLifecycle(RoutineScheduler& routines) : routines_(routines) {}

    // In a loaded scene.
    static bool IsLive(const GameObject& go);
    void ComponentAdded(Component* c);
    void ActivateTree(GameObject& go);
    void DeactivateTree(GameObject& go);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);

    // The frame's passes over every component, in creation order. Each pass
    // runs to the end of the list as it grows, so a component added during a
    // pass is called in that same pass when it qualifies: one added by a
    // first-frame handler starts in the same frame; one added during the
    // per-frame or late pass has not started yet, so it first runs next frame.
    void CallStart();       // step 2: once, before a component's first frame
    void CallUpdate();      // step 5
    void CallLateUpdate();  // step 6, after the routines (tweens, animators)

    // Marks an object destroyed; false when there is none or it already was.
    static bool MarkForDestroy(Object* obj);
    void QueueDestroy(Object* obj) { destroyQueue_.push_back(Ref<Object>(obj)); }
    // Step 8: frees what was destroyed during the frame, and whatever its
    // handlers destroy in turn.
    void DestroyQueued();
    // Disables and destroys an object and its children at once (scene unload).
    void DestroyTree(GameObject& go);

private:
    template <class Call> void ForEachStarted(Call call);
    void DestroyNow(Object* obj);
    void RemoveFromContainer(GameObject* go);

    RoutineScheduler& routines_;
    std::vector<Ref<Component>> components_;  // creation order
    std::vector<Ref<Object>> destroyQueue_;
};

}  // namespace pz
