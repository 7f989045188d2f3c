/*
 * Implements the scene tree: ownership, transforms, path search and activation. A parent owns its
 * children and a scene owns its roots through unique_ptr; the raw pointers handed out own nothing.
 * Only local transforms are stored, and world values are worked out up the parent chain on every
 * call. Changes of parent or active flag end in ApplyActiveChange, which passes a real change of
 * hierarchy state to the engine's object lifecycle.
 */
#include "platform/core/GameObject.h"

#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace pz {

namespace {
constexpr float kDeg = 3.14159265358979f / 180.0f;

// Turns x and y counter-clockwise about the z axis; z passes through.
Vector3 Rotate2D(Vector3 v, float degrees) {
    float c = std::cos(degrees * kDeg), s = std::sin(degrees * kDeg);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

GameObject::GameObject(std::string n) : name(std::move(n)) {}
GameObject::~GameObject() {
    // Children first, then components, so handlers never see half-freed parents.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(name);
    GameObject* go = owned.get();
    if (parent) {
        go->parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        Scene* s = Engine::Current().creationScene();
        go->scene_ = s;
        if (s) s->roots_.push_back(std::move(owned));
        else owned.release();  // no scene at all: a caller error; keep it alive rather than crash
    }
    return go;
}

Vector3 GameObject::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void GameObject::SetPosition(Vector3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// Angles simply add up along the chain; the point transforms use just the z sum.
Vector3 GameObject::eulerAngles() const {
    return parent_ ? parent_->eulerAngles() + localEulerAngles : localEulerAngles;
}

void GameObject::SetEulerAngles(Vector3 world) {
    localEulerAngles = parent_ ? world - parent_->eulerAngles() : world;
}

Vector3 GameObject::lossyScale() const {
    if (!parent_) return localScale;
    Vector3 p = parent_->lossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

// Scale, then rotate, then move. With this object at (10, 0), turned 90 degrees and scaled by 2,
// local (1, 0) becomes (2, 0), then (0, 2), then world (10, 2).
Vector3 GameObject::TransformPoint(Vector3 local) const {
    Vector3 s = lossyScale();
    Vector3 scaled{local.x * s.x, local.y * s.y, local.z * s.z};
    return position() + Rotate2D(scaled, eulerAngles().z);
}

// Undoes TransformPoint in reverse order: world (10, 2) in that example goes back to (0, 2), (2,
// 0) and (1, 0). An axis with zero scale cannot be inverted and yields 0 instead of a division by
// zero.
Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
    Vector3 d = Rotate2D(world - position(), -eulerAngles().z);
    Vector3 s = lossyScale();
    auto inv = [](float v, float k) { return k == 0 ? 0.0f : v / k; };
    return {inv(d.x, s.x), inv(d.y, s.y), inv(d.z, s.z)};
}

// The first match of a "/"-joined name path, starting among `list`.
static GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& list, const std::string& path) {
    auto slash = path.find('/');
    // Without a slash, find returns npos and substr takes the whole path as the name.
    std::string head = path.substr(0, slash);
    for (auto& g : list) {
        if (g->name != head || g->destroyPending()) continue;
        if (slash == std::string::npos) return g.get();
        // A dead end below one match does not end the search: for "A/B", a second sibling named A
        // is tried when the first has no B.
        if (auto* f = g->Find(path.substr(slash + 1))) return f;
    }
    return nullptr;
}

GameObject* GameObject::Find(const std::string& path) const { return FindIn(children_, path); }

// Only a root carries scene_, so the answer is read at the top of the chain.
Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

GameObject* GameObject::root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a loop
    // Active state, world transform and scene are read while the old parent is still linked; after
    // the move these calls would answer for the new place.
    bool wasActive = activeInHierarchy();
    Vector3 worldPos = position();
    Vector3 worldRot = eulerAngles();
    Vector3 worldScale = lossyScale();
    Scene* sceneOf = scene();

    // Holds ownership between the two lists; erasing the entry without moving it out first would
    // destroy this object and its subtree.
    std::unique_ptr<GameObject> self;
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == this) { self = std::move(*it); from.erase(it); break; }
    if (!self) return;

    parent_ = newParent;
    if (newParent) {
        scene_ = nullptr;
        newParent->children_.push_back(std::move(self));
    } else {
        scene_ = sceneOf;
        sceneOf->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        // The setters convert against parent_, which is already the new parent. Scale is divided
        // by the new parent's: world scale 6 under a parent of 3 gives local 2. When
        // worldPositionStays is false, the local values stay and the object may shift on screen.
        SetPosition(worldPos);
        SetEulerAngles(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        auto inv = [](float v, float k) { return k == 0 ? 0.0f : v / k; };
        localScale = {inv(worldScale.x, ps.x), inv(worldScale.y, ps.y), inv(worldScale.z, ps.z)};
    }
    ApplyActiveChange(wasActive);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    if (on == activeSelf_) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = on;
    ApplyActiveChange(wasActive);
}

// Needs the state from before the change, since the flag or parent has already been updated.
// Switching an object on under an inactive parent leaves both states false, so nothing is
// delivered until the parent becomes active.
void GameObject::ApplyActiveChange(bool wasActive) {
    if (!Engine::HasCurrent()) return;
    Engine& e = Engine::Current();
    bool nowActive = activeInHierarchy();
    if (wasActive == nowActive || !ObjectLifecycle::IsLive(*this)) return;
    if (nowActive) e.objects().ActivateTree(*this);
    else e.objects().DeactivateTree(*this);
}

void GameObject::AttachComponent(Component* c) {
    // The owner is set before the lifecycle hears of the component, because gameObject() and
    // isActiveAndEnabled() depend on it.
    c->owner_ = this;
    if (Engine::HasCurrent()) Engine::Current().objects().ComponentAdded(c);
}

GameObject* Scene::Find(const std::string& path) const { return FindIn(roots_, path); }

}  // namespace pz
