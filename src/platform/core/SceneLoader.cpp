/*
 * Carries one pending load at a time from request to hand-over: TakeReady builds the scene, runs
 * its preparation tasks in time slices when the load is asynchronous, and then gives the scene up,
 * ready for MakeActive. While a builder runs, building_ points at the staged scene, which is how
 * creationScene() sends new roots there instead of to the active scene. loaded_ is derived from
 * scenes_ and keepAlive_, so a change to scenes_ has to be followed by ListLoaded.
 */
#include "platform/core/SceneLoader.h"

#include <chrono>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectLifecycle.h"
#include "platform/core/SceneRegistry.h"

namespace pz {

namespace {
// How long an asynchronous load may prepare within one frame.
constexpr auto kPrepareSlice = std::chrono::milliseconds(8);
}  // namespace

SceneLoader::SceneLoader(const SceneRegistry& registry, ObjectLifecycle& objects)
    : registry_(registry), objects_(objects), keepAlive_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    keepAlive_->loaded_ = true;
    ListLoaded();
}

bool SceneLoader::Known(const std::string& name) const {
    if (registry_.Has(name)) return true;
    Debug::LogWarning("Scene '" + name + "' couldn't be loaded because it has not been added to the build.");
    return false;
}

void SceneLoader::Request(const std::string& name) {
    if (!Known(name)) return;
    pending_ = std::make_unique<PendingLoad>();
    pending_->name = name;
}

std::shared_ptr<AsyncOperation> SceneLoader::RequestAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!Known(name)) return op;
    pending_ = std::make_unique<PendingLoad>();
    pending_->name = name;
    pending_->op = op;
    return op;
}

// Builds the requested scene without running any handler yet.
void SceneLoader::Stage(const PreloadTasks& preload) {
    auto& p = *pending_;
    p.staged = std::make_unique<Scene>(p.name);
    building_ = p.staged.get();
    (*registry_.Find(p.name))();
    building_ = nullptr;
    // The tasks are asked for after the builder has run, so the callback sees the finished
    // objects. A plain load skips this and has no tasks.
    if (p.op && preload) p.tasks = preload(*p.staged);
}

SceneLoader::Ready SceneLoader::TakeReady(const PreloadTasks& preload) {
    if (!pending_) return {};
    if (!pending_->staged) {
        Stage(preload);
        if (pending_->op) return {};  // asynchronous: prepare on later frames
    }
    auto& p = *pending_;
    if (p.op) {
        // Prepare for a slice of this frame, then report progress.
        auto until = std::chrono::steady_clock::now() + kPrepareSlice;
        while (p.done < p.tasks.size() && std::chrono::steady_clock::now() < until) p.tasks[p.done++]();
        // With 3 of 12 tasks done this gives 0.9 * 3 / 12 = 0.225. An empty list goes straight to
        // 0.9, which also avoids dividing by zero.
        p.op->progress = p.tasks.empty() ? 0.9f : 0.9f * float(p.done) / float(p.tasks.size());
        if (p.done < p.tasks.size() || !p.op->allowSceneActivation) return {};
    }
    // p refers into pending_, so the scene is moved out and the operation copied before the reset
    // frees them.
    Ready ready{std::move(p.staged), p.op};
    pending_.reset();
    return ready;
}

void SceneLoader::UnloadAll() {
    for (auto& s : scenes_) Unload(*s);
    scenes_.clear();
    ListLoaded();
}

Scene& SceneLoader::MakeActive(std::unique_ptr<Scene> scene) {
    Scene* s = scene.get();
    s->loaded_ = true;
    for (auto& r : s->roots_) r->scene_ = s;
    scenes_.push_back(std::move(scene));
    ListLoaded();
    active_ = s;
    return *s;
}

void SceneLoader::UnloadEverything() {
    for (auto& s : scenes_) Unload(*s);
    Unload(*keepAlive_);
}

void SceneLoader::Unload(Scene& s) {
    // The last root is looked up afresh on each turn, and popped only if it is still there,
    // because DestroyTree may already have changed the list.
    while (!s.roots_.empty()) {
        GameObject* r = s.roots_.back().get();
        objects_.DestroyTree(*r);
        if (!s.roots_.empty() && s.roots_.back().get() == r) s.roots_.pop_back();
    }
}

void SceneLoader::ListLoaded() {
    loaded_.clear();
    for (auto& s : scenes_) loaded_.push_back(s.get());
    loaded_.push_back(keepAlive_.get());
}

void SceneLoader::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    GameObject* root = go;
    if (go->parent()) go->SetParent(nullptr, true);
    if (root->scene_ == keepAlive_.get()) return;
    Scene* from = root->scene_;
    if (!from) return;
    auto& v = from->roots_;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->get() == root) {
            // Only the owning pointer moves, so root stays valid. The move leaves an empty slot
            // that the erase removes, and the return is needed because the erase invalidates the
            // iterator.
            keepAlive_->roots_.push_back(std::move(*it));
            v.erase(it);
            root->scene_ = keepAlive_.get();
            return;
        }
}

}  // namespace pz
