#pragma once
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/HandOver.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/System.h"

namespace pz {

class Collider2D;
class Graphic;
class Button;
class InputField;

// The headless engine: scenes, objects, clocks, routines, input routing and
// trigger contacts. One frame is Step(); the window and every test run the
// same function. Constructing an Engine makes it the current one.
class Engine {
public:
    Engine();
    ~Engine();
    static Engine& Current();
    static bool HasCurrent();

    // --- scenes
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return builders_.count(name) != 0; }
    // Registered scene names, sorted.
    std::vector<std::string> sceneNames() const {
        std::vector<std::string> names;
        for (const auto& entry : builders_) names.push_back(entry.first);
        return names;
    }
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    Scene* activeScene() const { return active_; }
    // Every loaded scene, the keep-alive scene last.
    std::vector<Scene*> loadedScenes() const;
    void DontDestroyOnLoad(GameObject* go);
    // Called with the new scene's name whenever a scene becomes active.
    std::function<void(const std::string&)> onSceneChanged;
    // Work to do while an asynchronous load prepares a scene (pictures to
    // rasterise); each task is run on a later frame and counts toward progress.
    std::function<std::vector<std::function<void()>>(Scene&)> preloadTasks;

    // --- objects
    static void Destroy(Object* obj);
    // Destroyed this frame, itself or through an object it belongs to.
    static bool OnItsWayOut(const Component& c);
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    // Where GameObject::Create puts new roots.
    Scene* creationScene() const { return building_ ? building_ : active_; }

    // --- the frame
    // One frame of `realSeconds` (capped at maxDeltaTime).
    void Step(double realSeconds);
    std::function<void()> render;  // drawing, step 7; none when headless
    float maxDeltaTime = 1.0f / 3.0f;

    // --- clocks
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    double time = 0, unscaledTime = 0;
    long long frameCount = 0;

    // --- input, fed before Step
    void QueuePointer(PointerEvent e) { pointerQueue_.push_back(e); }
    void QueueKeyUp(const std::string& key) { keysUpQueue_.insert(key); }
    void QueueText(const std::string& utf8) { textQueue_ += utf8; }
    void QueueBackspace() { backspaces_++; }
    // What the coming frame will read, whoever queued it (a recording notes it just before Step).
    const std::vector<PointerEvent>& queuedPointer() const { return pointerQueue_; }
    const std::set<std::string>& queuedKeysUp() const { return keysUpQueue_; }
    int queuedBackspaces() const { return backspaces_; }
    const std::string& queuedText() const { return textQueue_; }
    Vector2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return held_; }
    bool pointerPressedThisFrame() const { return pressedThisFrame_; }
    bool pointerReleasedThisFrame() const { return releasedThisFrame_; }
    bool keyUpThisFrame(const std::string& key) const { return keysUp_.count(key) != 0; }
    // The UI element under a screen point, topmost first in draw order.
    Graphic* GraphicAt(Vector2 screen) const;
    Collider2D* ColliderAt(Vector2 screen) const;
    // Canvases and their graphics in draw order (back to front).
    std::vector<Graphic*> GraphicsInDrawOrder() const;

    // --- services
    ISystemServices& system() { return *system_; }
    void SetSystem(ISystemServices* s) { system_ = s ? s : &recording_; }
    RecordingSystem& recordingSystem() { return recording_; }
    bool quitRequested = false;
    int sleepTimeout = 0;
    float audioVolume = 1;
    bool audioPaused = false;
    // The game's assets/ folder (art, configuration); the app may point it elsewhere.
    std::string assetsFolder;
    void SetDataFolder(const std::string& folder);
    const std::string& dataFolder();
    SettingsStore& settings();
    std::mt19937& random() { return random_; }
    // Where other threads post work for the game thread; drained every frame
    // before the per-frame handlers. Shared so a thread may outlive the engine.
    const std::shared_ptr<HandOverQueue>& handOver() const { return handOver_; }

    // --- routines (used by Component)
    RoutineId StartRoutine(Component* owner, Routine r);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component* owner);
    size_t routineCount() const;

    // --- lifecycle plumbing (used by GameObject and Component)
    bool IsLive(const GameObject& go) const;  // in a loaded scene
    void ComponentAdded(Component* c);
    void ActivateTree(GameObject& go);
    void DeactivateTree(GameObject& go);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);

private:
    struct RoutineEntry {
        RoutineId id;
        Ref<Component> owner;
        Routine routine;
    };
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;  // none for a plain load
        std::unique_ptr<Scene> staged;
        std::vector<std::function<void()>> tasks;
        size_t done = 0;
    };

    void ApplyPendingLoad();
    void StagePending();
    void Activate(std::unique_ptr<Scene> scene);
    void UnloadScene(Scene* s);
    void DestroyNow(Object* obj);
    void DestroyTree(GameObject& go);
    void RouteInput();
    void UpdateTriggers();
    void ResumeRoutines();
    void RemoveFromContainer(GameObject* go);

    static Engine* current_;

    std::map<std::string, SceneBuilder> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> keepAlive_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::unique_ptr<PendingLoad> pending_;

    std::vector<Ref<Component>> components_;  // creation order
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    RoutineId nextRoutine_ = 1;
    std::vector<Ref<Object>> destroyQueue_;

    std::vector<PointerEvent> pointerQueue_;
    std::set<std::string> keysUpQueue_, keysUp_;
    std::string textQueue_;
    int backspaces_ = 0;
    Vector2 pointer_;
    bool held_ = false, pressedThisFrame_ = false, releasedThisFrame_ = false;
    Ref<Button> pressedButton_;
    Ref<InputField> focusedField_;
    Ref<GameObject> mouseTarget_;  // collider object pressed
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> contacts_;  // touching after the last pass

    RecordingSystem recording_;
    ISystemServices* system_ = &recording_;
    std::string dataFolder_;
    std::unique_ptr<SettingsStore> settings_;
    std::mt19937 random_{12345};
    std::shared_ptr<HandOverQueue> handOver_ = std::make_shared<HandOverQueue>();
};

template <class T> std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Scene* s : loadedScenes())
        for (auto& r : s->roots())
            for (auto* t : r->GetComponentsInChildren<T>(includeInactive))
                if (!OnItsWayOut(*t)) out.push_back(t);
    return out;
}

template <class T> T* Engine::FindObjectOfType(bool includeInactive) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

// Class-wide search as components write it.
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}
inline void Destroy(Object* obj) { Engine::Destroy(obj); }
inline void DontDestroyOnLoad(GameObject* go) { Engine::Current().DontDestroyOnLoad(go); }

}  // namespace pz
