/*
 * Runs component handlers as objects are activated, updated and destroyed. Per-component flags
 * carry the state between calls: awoken_ and started_ make those handlers run once, while live_
 * pairs each OnEnable with one OnDisable. Handlers may change the scene while a loop here is
 * running, so loops that call them lean on weak references, indexes and repeated checks.
 * Destruction is queued during the frame and carried out by DestroyQueued.
 */
#include "platform/core/ObjectLifecycle.h"

#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneQuery.h"

namespace pz {

bool ObjectLifecycle::IsLive(const GameObject& go) {
    const GameObject* g = &go;
    while (g->parent_) g = g->parent_;
    return g->scene_ && g->scene_->loaded_;
}

void ObjectLifecycle::ComponentAdded(Component* c) {
    // Listed even when the object is inactive, so the frame passes find the component once it is
    // activated later.
    components_.push_back(Ref<Component>(c));
    GameObject& go = c->gameObject();
    if (IsLive(go) && go.activeInHierarchy()) {
        c->awoken_ = true;
        c->Awake();
        // Checked after Awake, which may have disabled or destroyed the component.
        if (c->enabled_ && !c->destroyPending()) { c->live_ = true; c->OnEnable(); }
    }
}

void ObjectLifecycle::ActivateTree(GameObject& go) {
    if (!go.activeSelf_ || go.destroyPending()) return;
    // A handler below may free this object; the weak reference lets the loop notice before
    // touching it again.
    Ref<GameObject> keep(&go);
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        if (c->destroyPending()) continue;
        // The flag is set before the call, so a handler that re-enters activation does not run
        // Awake twice.
        if (!c->awoken_) { c->awoken_ = true; c->Awake(); }
        // Awake may have switched the object off or freed it; going on would enable components of
        // an inactive object.
        if (!keep || !go.activeInHierarchy()) return;
        if (c->enabled_ && !c->live_) { c->live_ = true; c->OnEnable(); }
        if (!keep || !go.activeInHierarchy()) return;
    }
    for (size_t i = 0; i < go.children_.size(); ++i) ActivateTree(*go.children_[i]);
}

void ObjectLifecycle::DeactivateTree(GameObject& go) {
    for (auto& c : go.components_) {
        routines_.StopAllOf(c.get());
        if (c->live_) { c->live_ = false; c->OnDisable(); }
    }
    for (size_t i = 0; i < go.children_.size(); ++i)
        if (go.children_[i]->activeSelf_) DeactivateTree(*go.children_[i]);
}

void ObjectLifecycle::EnableComponent(Component* c) {
    GameObject& go = c->gameObject();
    if (!IsLive(go) || !go.activeInHierarchy() || c->live_) return;
    if (!c->awoken_) { c->awoken_ = true; c->Awake(); }
    c->live_ = true;
    c->OnEnable();
}

void ObjectLifecycle::DisableComponent(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    c->OnDisable();
}

// ---------------------------------------------------------------- the frame's passes

namespace {
bool Runnable(const Component* c) { return c->isActiveAndEnabled() && !OnItsWayOut(*c); }
}  // namespace

void ObjectLifecycle::CallStart() {
    // Indexed because Start may add components, and growing the vector would invalidate iterators.
    // Freed components stay as null entries until DestroyQueued removes them.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c && !c->started_ && c->live_ && Runnable(c)) {
            c->started_ = true;
            c->Start();
        }
    }
}

template <class Call> void ObjectLifecycle::ForEachStarted(Call call) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c && c->started_ && c->live_ && Runnable(c)) call(*c);
    }
}

void ObjectLifecycle::CallUpdate() { ForEachStarted([](Component& c) { c.Update(); }); }
void ObjectLifecycle::CallLateUpdate() { ForEachStarted([](Component& c) { c.LateUpdate(); }); }

// ---------------------------------------------------------------- destroy

bool ObjectLifecycle::MarkForDestroy(Object* obj) {
    if (!obj || obj->destroyPending_) return false;
    obj->destroyPending_ = true;
    return true;
}

void ObjectLifecycle::DestroyQueued() {
    // Handlers may queue more objects, so each round takes the whole queue and the loop repeats
    // until none are added.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        // An object freed along with its parent earlier in the round reads as null and is skipped.
        for (auto& r : queue)
            if (Object* o = r.get()) DestroyNow(o);
    }
    std::erase_if(components_, [](const Ref<Component>& r) { return !r; });
}

void ObjectLifecycle::DestroyTree(GameObject& go) {
    Ref<GameObject> keep(&go);
    go.destroyPending_ = true;
    // Children go first, so their OnDestroy runs while the parent's components still exist.
    for (size_t i = 0; i < go.children_.size(); ++i) DestroyTree(*go.children_[i]);
    for (auto& c : go.components_) {
        routines_.StopAllOf(c.get());
        if (c->live_) { c->live_ = false; c->OnDisable(); }
    }
    // A separate loop, so every component here is disabled before the first OnDestroy. Components
    // that never had Awake get no OnDestroy.
    for (auto& c : go.components_)
        if (c->awoken_) c->OnDestroy();
    // Only a root is freed here; a child is freed with its parent, or by DestroyNow when it was
    // the one queued.
    if (keep && !go.parent_) RemoveFromContainer(&go);
}

void ObjectLifecycle::RemoveFromContainer(GameObject* go) {
    // The pointer is moved out before the erase, so the destructor runs once the vector is
    // consistent again.
    auto eraseFrom = [go](std::vector<std::unique_ptr<GameObject>>& v) {
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it->get() == go) { auto hold = std::move(*it); v.erase(it); return true; }
        return false;
    };
    if (go->parent_) { eraseFrom(go->parent_->children_); return; }
    if (go->scene_) eraseFrom(go->scene_->roots_);
}

void ObjectLifecycle::DestroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        Ref<GameObject> keep(go);
        DestroyTree(*go);
        // A root was already freed by DestroyTree, which leaves the reference null.
        if (keep) RemoveFromContainer(go);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(obj)) {
        routines_.StopAllOf(c);
        if (c->live_) { c->live_ = false; c->OnDisable(); }
        if (c->awoken_) c->OnDestroy();
        auto& v = c->gameObject().components_;
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it->get() == c) { auto hold = std::move(*it); v.erase(it); break; }
    }
}

}  // namespace pz
