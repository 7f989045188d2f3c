#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pz {

class Component;
class Scene;

// A scene object: name, tag, active flag, a place in the hierarchy, a
// transform and its components. Positions are in canvas pixels (origin at the
// middle of the screen, y up); angles in degrees.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // Creates an object under `parent`, or as a root of the active scene.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);

    std::string name;
    std::string tag = "Untagged";

    // Local transform.
    Vector3 localPosition;
    Vector3 localEulerAngles;
    Vector3 localScale = Vector3::one();

    // World transform. Rotation about z turns the children's offsets; x and y
    // rotations add up without moving them (enough for a 2D game).
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 world);
    Vector3 lossyScale() const;
    // Point conversions between this object's local space and the world.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    GameObject* child(int i) const { return children_.at(size_t(i)).get(); }
    // Direct child by name, or a path of names joined by "/".
    GameObject* Find(const std::string& path) const;
    void SetParent(GameObject* newParent, bool worldPositionStays = false);
    Scene* scene() const;
    GameObject* root();

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);

    template <class T> T* AddComponent();
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Depth-first walk over this object and its descendants.
    template <class F> void Walk(F&& f, bool includeInactive = true);

private:
    friend class ObjectLifecycle;
    friend class SceneLoader;
    friend class Scene;
    void AttachComponent(Component* c);
    void ApplyActiveChange(bool wasActive);

    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
};

}  // namespace pz

#include "platform/core/Component.h"

namespace pz {

template <class T> T* GameObject::AddComponent() {
    auto* c = new T();
    components_.emplace_back(c);
    AttachComponent(c);
    return c;
}

template <class T> T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) out.push_back(t);
    return out;
}

template <class F> void GameObject::Walk(F&& f, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy()) return;
    f(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->Walk(f, includeInactive);
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy())
        if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<GameObject*>(this)->Walk([&](GameObject& g) {
        for (auto* t : g.GetComponents<T>()) out.push_back(t);
    }, includeInactive);
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace pz
