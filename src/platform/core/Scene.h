#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace pz {

// A loaded (or loading) scene: its name and its root objects.
class Scene {
public:
    explicit Scene(std::string n) : name(std::move(n)) {}
    std::string name;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Root by name, or a path of names joined by "/".
    GameObject* Find(const std::string& path) const;

private:
    friend class ObjectLifecycle;
    friend class SceneLoader;
    friend class GameObject;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool loaded_ = false;
};

// Builds a scene's objects; GameObject::Create puts roots in the scene being built.
using SceneBuilder = std::function<void()>;

// Progress of an asynchronous scene load: up to 0.9 while the scene is being
// prepared, then 1 and done once it has been activated.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

// The scene-management calls components make.
class SceneManager {
public:
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::string ActiveSceneName();
    static Scene* ActiveScene();
};

}  // namespace pz
