#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/data/Files.h"
#include "platform/data/PlayerPrefs.h"
#include "platform/scene/Physics2D.h"

namespace pz {

Engine* Engine::current_ = nullptr;

namespace {
// Live engines, newest last; the newest is the current one whatever order they go in.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> live;
    return live;
}
}  // namespace

Engine::Engine() {
    LiveEngines().push_back(this);
    current_ = this;
}

Engine::~Engine() {
    // Free objects while this engine is current, so their handlers (which may
    // call back into the engine) find it.
    current_ = this;
    loader_.UnloadEverything();
    routines_.Clear();
    auto& live = LiveEngines();
    std::erase(live, this);
    current_ = live.empty() ? nullptr : live.back();
}

Engine& Engine::Current() {
    assert(current_ && "no engine");
    return *current_;
}
bool Engine::HasCurrent() { return current_ != nullptr; }

// ---------------------------------------------------------------- the frame

void Engine::Step(double realSeconds) {
    // Clocks move on before anything runs.
    clocks_.Advance(realSeconds);
    handOver_->BeginFrame(clocks_.frameCount);

    // 1. Scene change. One asked for during the last frame was applied at its
    //    very end (below), so this frame begins in the new scene; an
    //    asynchronous load prepares its scene here, a slice a frame.
    if (loader_.preparing()) ApplySceneChange();

    // 2. First-frame handlers. This pass, like 5 and the late one, also
    //    reaches components added while it runs (ObjectLifecycle says how).
    objects_.CallStart();

    // 3. Pointer and key events: UI first, then the topmost 2D collider.
    input_.Route(loadedScenes());

    // 4. Trigger contacts: enter, stay, exit.
    triggers_.Update(FindObjectsOfType<Collider2D>());

    // Results other threads handed over during earlier frames.
    handOver_->Drain();

    // 5. Per-frame handlers.
    objects_.CallUpdate();

    // 6. Routines and delayed calls; then late handlers (tweens, animators).
    routines_.ResumeAll();
    objects_.CallLateUpdate();

    // 7. Draw.
    if (render) render();

    // 8. Destroy what was destroyed during the frame.
    objects_.DestroyQueued();

    // 1, for the next frame: a scene change asked for during this one.
    if (loader_.hasPending() && !loader_.preparing()) ApplySceneChange();
}

// The old scenes go (their handlers run), then the new one's objects get
// their created and enabled handlers, object by object in hierarchy order.
void Engine::ApplySceneChange() {
    auto ready = loader_.TakeReady(preloadTasks);
    if (!ready.scene) return;
    loader_.UnloadAll();
    input_.ForgetTargets();
    Scene& scene = loader_.MakeActive(std::move(ready.scene));
    std::vector<GameObject*> roots;
    for (auto& r : scene.roots()) roots.push_back(r.get());
    for (auto* r : roots)
        if (r->activeSelf()) objects_.ActivateTree(*r);
    if (onSceneChanged) onSceneChanged(scene.name);
    if (ready.op) { ready.op->progress = 1; ready.op->isDone = true; }
}

// ---------------------------------------------------------------- objects

void Engine::Destroy(Object* obj) {
    if (!ObjectLifecycle::MarkForDestroy(obj)) return;
    if (HasCurrent()) Current().objects_.QueueDestroy(obj);
}

// ---------------------------------------------------------------- services

void Engine::SetDataFolder(const std::string& folder) {
    dataFolder_ = folder;
    settings_.reset();
}

const std::string& Engine::dataFolder() {
    if (dataFolder_.empty()) dataFolder_ = Files::DefaultDataFolder();
    return dataFolder_;
}

SettingsStore& Engine::settings() {
    if (!settings_) settings_ = std::make_unique<SettingsStore>(Files::Join(dataFolder(), "settings.json"));
    return *settings_;
}

}  // namespace pz
