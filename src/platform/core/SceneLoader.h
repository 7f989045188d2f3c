#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace pz {

class GameObject;
class ObjectLifecycle;
class SceneRegistry;

// Work to do while an asynchronous load prepares a scene (pictures to
// rasterise); each task is run on a later frame and counts toward progress.
using PreloadTasks = std::function<std::vector<std::function<void()>>(Scene&)>;

// The loaded scenes and the way from one to the next. A load builds the new
// scene off to the side (no handler runs); a plain load hands it over at
// once, an asynchronous one after its preparation, a slice a frame. Making it
// active unloads the others; the keep-alive scene stays loaded throughout.
class SceneLoader {
public:
    SceneLoader(const SceneRegistry& registry, ObjectLifecycle& objects);

    // An unknown name logs a warning and changes nothing (its operation
    // never progresses). A later request replaces an earlier pending one.
    void Request(const std::string& name);
    std::shared_ptr<AsyncOperation> RequestAsync(const std::string& name);
    bool hasPending() const { return pending_ != nullptr; }
    // An asynchronous load whose scene is built and being prepared.
    bool preparing() const { return pending_ && pending_->op && pending_->staged; }

    // A scene ready to become active, with the operation that asked for it.
    struct Ready {
        std::unique_ptr<Scene> scene;
        std::shared_ptr<AsyncOperation> op;  // none for a plain load
    };
    // Moves the pending load on: builds its scene, prepares a slice of an
    // asynchronous one, and hands the scene over once it may become active.
    Ready TakeReady(const PreloadTasks& preload);
    // Unloads every scene but the keep-alive one.
    void UnloadAll();
    // Makes a handed-over scene the loaded, active one; no handler runs yet.
    Scene& MakeActive(std::unique_ptr<Scene> scene);
    // Every scene, the keep-alive one too (the engine's end).
    void UnloadEverything();

    Scene* active() const { return active_; }
    // Where GameObject::Create puts new roots: the scene being built, if any.
    Scene* creationScene() const { return building_ ? building_ : active_; }
    // Every loaded scene, the keep-alive scene last. Kept as a list, since
    // every frame's searches walk it.
    const std::vector<Scene*>& loaded() const { return loaded_; }
    // Moves an object's root to the keep-alive scene.
    void DontDestroyOnLoad(GameObject* go);

private:
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;  // none for a plain load
        std::unique_ptr<Scene> staged;
        std::vector<std::function<void()>> tasks;
        size_t done = 0;
    };
    bool Known(const std::string& name) const;
    void Stage(const PreloadTasks& preload);
    void Unload(Scene& s);
    void ListLoaded();

    const SceneRegistry& registry_;
    ObjectLifecycle& objects_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> keepAlive_;
    std::vector<Scene*> loaded_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::unique_ptr<PendingLoad> pending_;
};

}  // namespace pz
