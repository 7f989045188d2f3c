#pragma once
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Clocks.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/HandOver.h"
#include "platform/core/ObjectLifecycle.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneQuery.h"
#include "platform/core/SceneRegistry.h"
#include "platform/scene/Input.h"
#include "platform/scene/InputRouter.h"
#include "platform/scene/PointerTargets.h"
#include "platform/scene/TriggerContacts.h"
#include "platform/services/System.h"

namespace pz {

class SettingsStore;

// The headless engine. It holds one part per job (clocks, scene registry and
// loader, object lifecycle, input routing, trigger contacts, routines) and
// orders them in Step(), one frame; the window and every test run the same
// function. Constructing an Engine makes it the current one.
class Engine {
    // The parts, declared first: the forwarding members below refer to them.
    Clocks clocks_;
    SceneRegistry registry_;
    RoutineScheduler routines_;
    ObjectLifecycle objects_{routines_};
    SceneLoader loader_{registry_, objects_};
    InputRouter input_;
    TriggerContacts triggers_;

public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    static Engine& Current();
    static bool HasCurrent();

    // --- the frame
    // One frame of `realSeconds` (capped at maxDeltaTime).
    void Step(double realSeconds);
    std::function<void()> render;  // drawing, step 7; none when headless

    // --- the parts
    // Read here; the game sets the time scale through Time::SetTimeScale alone.
    const Clocks& clocks() const { return clocks_; }
    SceneRegistry& registry() { return registry_; }
    SceneLoader& loader() { return loader_; }
    ObjectLifecycle& objects() { return objects_; }
    RoutineScheduler& routines() { return routines_; }
    InputRouter& input() { return input_; }

    // --- scenes
    void RegisterScene(const std::string& name, SceneBuilder builder) { registry_.Register(name, std::move(builder)); }
    bool HasScene(const std::string& name) const { return registry_.Has(name); }
    std::vector<std::string> sceneNames() const { return registry_.names(); }  // sorted
    void LoadScene(const std::string& name) { loader_.Request(name); }
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) { return loader_.RequestAsync(name); }
    Scene* activeScene() const { return loader_.active(); }
    // Every loaded scene, the keep-alive scene last.
    const std::vector<Scene*>& loadedScenes() const { return loader_.loaded(); }
    void DontDestroyOnLoad(GameObject* go) { loader_.DontDestroyOnLoad(go); }
    // Where GameObject::Create puts new roots.
    Scene* creationScene() const { return loader_.creationScene(); }
    // Called with the new scene's name whenever a scene becomes active.
    std::function<void(const std::string&)> onSceneChanged;
    PreloadTasks preloadTasks;

    // --- objects
    static void Destroy(Object* obj);
    static bool OnItsWayOut(const Component& c) { return pz::OnItsWayOut(c); }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        return ObjectsOfType<T>(loadedScenes(), includeInactive);
    }
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    size_t routineCount() const { return routines_.count(); }

    // --- input, fed before Step
    void QueuePointer(PointerEvent e) { input_.QueuePointer(e); }
    void QueueKeyUp(const std::string& key) { input_.QueueKeyUp(key); }
    void QueueText(const std::string& utf8) { input_.QueueText(utf8); }
    void QueueBackspace() { input_.QueueBackspace(); }
    void QueueWheel(Vector2 notches) { input_.QueueWheel(notches); }
    Vector2 pointerPosition() const { return input_.pointerPosition(); }
    bool pointerHeld() const { return input_.pointerHeld(); }
    bool pointerPressedThisFrame() const { return input_.pointerPressedThisFrame(); }
    bool pointerReleasedThisFrame() const { return input_.pointerReleasedThisFrame(); }
    bool keyUpThisFrame(const std::string& key) const { return input_.keyUpThisFrame(key); }
    Graphic* GraphicAt(Vector2 screen) const { return pz::GraphicAt(loadedScenes(), screen); }
    Collider2D* ColliderAt(Vector2 screen) const { return pz::ColliderAt(loadedScenes(), screen); }
    std::vector<Graphic*> GraphicsInDrawOrder() const { return pz::GraphicsInDrawOrder(loadedScenes()); }
    std::vector<UIGraphic> UIGraphicsInDrawOrder() const { return pz::UIGraphicsInDrawOrder(loadedScenes()); }

    // --- services
    ISystemServices& system() { return *system_; }
    void SetSystem(ISystemServices* s) { system_ = s ? s : &recording_; }
    RecordingSystem& recordingSystem() { return recording_; }
    // Read here for the front ends; each is set through its class-wide call
    // alone (Application::Quit, Screen::SetSleepTimeout, AudioListener), which
    // keeps its range.
    bool quitRequested() const { return quitRequested_; }
    int sleepTimeout() const { return sleepTimeout_; }
    float audioVolume() const { return audioVolume_; }
    bool audioPaused() const { return audioPaused_; }
    // The player's two switches: sound effects, and the music (AudioListener sets them).
    bool soundOn() const { return soundOn_; }
    bool musicOn() const { return musicOn_; }
    // The game's assets/ folder (art, configuration); the app may point it elsewhere.
    std::string assetsFolder;
    void SetDataFolder(const std::string& folder);
    const std::string& dataFolder();
    SettingsStore& settings();
    std::mt19937& random() { return random_; }
    // Where other threads post work for the game thread; drained every frame
    // before the per-frame handlers. Shared so a thread may outlive the engine.
    const std::shared_ptr<HandOverQueue>& handOver() const { return handOver_; }

private:
    friend class Time;
    friend class AudioListener;
    friend class Screen;
    friend class Application;

    void ApplySceneChange();

    static Engine* current_;

    bool quitRequested_ = false;
    int sleepTimeout_ = 0;
    float audioVolume_ = 1;
    bool audioPaused_ = false;
    bool soundOn_ = true;
    bool musicOn_ = true;

    RecordingSystem recording_;
    ISystemServices* system_ = &recording_;
    std::string dataFolder_;
    std::unique_ptr<SettingsStore> settings_;
    std::mt19937 random_{12345};
    std::shared_ptr<HandOverQueue> handOver_ = std::make_shared<HandOverQueue>();
};

// Class-wide search as components write it.
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}
inline void Destroy(Object* obj) { Engine::Destroy(obj); }
inline void DontDestroyOnLoad(GameObject* go) { Engine::Current().DontDestroyOnLoad(go); }

}  // namespace pz
