#include "app/Monkey.h"

#include <ostream>
#include <vector>

#include "pizza/Drag.h"
#include "pizza/MaskManager.h"
#include "platform/services/System.h"
#include "platform/scene/DragHandler.h"
#include "platform/core/Engine.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/data/JsonRead.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/PointerTargets.h"
#include "platform/core/Scene.h"
#include "platform/scene/UI.h"
#include "state/SaveData.h"
#include "state/SaveDataJson.h"
#include "state/Vorn_SaveLoad.h"

namespace pz {

namespace {

constexpr float kCanvasWidth = 1280, kCanvasHeight = 720;

bool On(const Component* c) { return c && c->isActiveAndEnabled(); }

bool DragHandlerAbove(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->parent())
        for (auto* h : g->GetComponents<DragHandler>())
            if (On(h)) return true;
    return false;
}

// An item the finger can move or bite, under a collider that takes presses.
bool PressableItem(const GameObject& go) {
    auto* c = go.GetComponent<Collider2D>();
    if (!c || !c->enabled()) return false;
    return On(go.GetComponent<Drag>()) || On(go.GetComponent<MaskManager>());
}

// What a press at `screen` reaches, in the order the input router tries.
bool PressReachesAControl(const std::vector<Scene*>& scenes, Vector2 screen) {
    if (Graphic* g = GraphicAt(scenes, screen)) {
        GameObject& go = g->gameObject();
        if (auto* b = go.GetComponentInParent<Button>(); b && b->interactable && On(b)) return true;
        if (auto* f = go.GetComponentInParent<InputField>(); f && f->interactable && On(f)) return true;
        return PressableItem(go) || DragHandlerAbove(go);
    }
    Collider2D* c = ColliderAt(scenes, screen);
    return c && PressableItem(c->gameObject());
}

// Objects worth aiming at: the middles of whatever takes a press, and of
// colliders (an item dropped there may count).
void Candidates(Engine& engine, std::vector<Vector2>& controls, std::vector<Vector2>& places) {
    for (Scene* scene : engine.loadedScenes())
        for (const auto& root : scene->roots())
            root->Walk(
                [&](GameObject& go) {
                    if (!go.activeInHierarchy()) return;
                    bool control = (go.GetComponent<Button>() && On(go.GetComponent<Button>()) &&
                                    go.GetComponent<Button>()->interactable) ||
                                   (On(go.GetComponent<InputField>())) || PressableItem(go);
                    if (control) controls.push_back(ScreenPointOf(go));
                    else if (auto* c = go.GetComponent<Collider2D>(); c && c->enabled()) places.push_back(ScreenPointOf(go));
                },
                false);
}

// What is on screen, for the report: the shown objects two levels down.
std::string ShownPanels(Engine& engine) {
    std::string out;
    for (Scene* scene : engine.loadedScenes())
        for (const auto& root : scene->roots()) {
            if (!root->activeInHierarchy()) continue;
            for (int i = 0; i < root->childCount(); ++i)
                if (GameObject* c = root->child(i); c->activeInHierarchy())
                    out += (out.empty() ? "" : ", ") + root->name + "/" + c->name;
        }
    return out.size() > 600 ? out.substr(0, 600) + "..." : out;
}

}  // namespace

Monkey::Monkey(double seconds, std::uint32_t seed, std::ostream& out, std::ostream& err)
    : seconds_(seconds), seed_(seed), out_(out), err_(err), rng_(seed) {}

bool Monkey::HasUsableControl(Engine& engine) {
    std::vector<Vector2> controls, places;
    Candidates(engine, controls, places);
    const auto& scenes = engine.loadedScenes();
    for (Vector2 p : controls)
        if (PressReachesAControl(scenes, p)) return true;
    // A control under another's middle (a list's rows, a wide panel) is found on a coarse grid.
    for (float y = 20; y < kCanvasHeight; y += 40)
        for (float x = 20; x < kCanvasWidth; x += 40)
            if (PressReachesAControl(scenes, {x, y})) return true;
    return false;
}

bool Monkey::SaveFileIsWhole(std::string& why) const {
    const std::string& path = Vorn_SaveLoad::filePath();
    if (!Files::Exists(path)) return true;  // none written yet
    std::string text, error;
    if (!Files::ReadAllText(path, text, error, Vorn_SaveLoad::kMaxFileBytes)) {
        why = "the save file cannot be read: " + error;
        return false;
    }
    Json json;
    SaveData copy;
    if (!ParseJson(text, json, error) || !ReadSaveData(json, copy, error)) {
        why = "the save file is not whole: " + error;
        return false;
    }
    return true;
}

Monkey::Status Monkey::Fail(const std::string& scene, double loopTime, const std::string& why) {
    err_ << "monkey: seed " << seed_ << ": " << why << " in " << scene << " at " << loopTime
         << " s of game time, after " << gestures_ << " gestures (scenes: " << scenesSeen_ << ")\n";
    out_ << "monkey: failed with seed " << seed_ << " in " << scene << std::endl;
    exitCode_ = 1;
    finished_ = true;
    return Status::Failed;
}

void Monkey::NextGesture(Engine& engine) {
    std::vector<Vector2> controls, places;
    Candidates(engine, controls, places);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; };
    auto anywhere = [&] {
        return Vector2{std::uniform_real_distribution<float>(0, kCanvasWidth)(rng_),
                       std::uniform_real_distribution<float>(0, kCanvasHeight)(rng_)};
    };
    auto pick = [&](const std::vector<Vector2>& list) {
        return list.empty() ? anywhere() : list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(rng_)];
    };
    Vector2 from = chance(0.6) ? pick(controls) : anywhere();
    int kind = std::uniform_int_distribution<int>(0, 9)(rng_);
    Gesture g;
    if (kind <= 3) {
        g = Gestures::Tap(from);
    } else if (kind <= 4) {
        // Two quick taps on one place, as a child does on the stove.
        g = Gestures::Tap(from);
        Gesture again = Gestures::Tap(from);
        g.insert(g.end(), again.begin(), again.end());
    } else if (kind <= 7) {
        Vector2 to = chance(0.5) ? pick(places) : chance(0.5) ? pick(controls) : anywhere();
        g = Gestures::Drag(from, to, std::uniform_real_distribution<float>(5, 80)(rng_));
    } else if (kind == 8) {
        // A press held a while (a hold button, a spoon left on the pan), then let go.
        g = Gestures::Press(from);
        int frames = std::uniform_int_distribution<int>(1, 300)(rng_);
        Gesture rest = Gestures::Glide(from, from, frames);
        g.insert(g.end(), rest.begin(), rest.end());
        Gesture up = Gestures::Release();
        g.insert(g.end(), up.begin(), up.end());
    } else {
        g = Gestures::Release();  // a release with nothing pressed
    }
    input_.Play(std::move(g));
    gestures_++;
}

Monkey::Status Monkey::BeforeFrame(Engine& engine, double loopTime) {
    if (finished_) return exitCode_ == 0 ? Status::Finished : Status::Failed;
    // The arcade's exit button: a child may press it, and the play goes on
    // (the run would otherwise end wherever a seed finds the button).
    if (engine.quitRequested()) {
        Application::CancelQuit();
        quits_++;
    }
    std::string scene = SceneManager::ActiveSceneName();
    if (scene != scene_) {
        scene_ = scene;
        scenesSeen_ += (scenesSeen_.empty() ? "" : ", ") + scene;
        lastUsable_ = loopTime;
        std::string why;
        if (!SaveFileIsWhole(why)) return Fail(scene, loopTime, why);
    }
    if (loopTime >= nextCheck_) {
        nextCheck_ = loopTime + 0.5;  // twenty looks within the 10 s a soft lock takes
        if (HasUsableControl(engine)) lastUsable_ = loopTime;
        else if (loopTime - lastUsable_ > kSoftLockSeconds)
            return Fail(scene, loopTime, "a soft lock: no control a child can use for " +
                                             std::to_string(int(kSoftLockSeconds)) + " s (shown: " +
                                             ShownPanels(engine) + ")");
    }
    if (loopTime >= seconds_) {
        std::string why;
        if (!SaveFileIsWhole(why)) return Fail(scene, loopTime, why);
        out_ << "monkey: seed " << seed_ << ": " << gestures_ << " gestures in " << seconds_
             << " s of game time, no fault (scenes: " << scenesSeen_ << "; quit " << quits_ << " times, played on)"
             << std::endl;
        finished_ = true;
        return Status::Finished;
    }
    if (input_.Feed(engine)) return Status::NeedsFrame;
    if (loopTime < nextGesture_) return Status::NeedsFrame;
    // Now and then a burst of quick gestures; otherwise a child's pause between them.
    if (loopTime >= fastUntil_ && std::uniform_int_distribution<int>(0, 9)(rng_) == 0)
        fastUntil_ = loopTime + std::uniform_real_distribution<double>(1, 4)(rng_);
    double pause = loopTime < fastUntil_ ? std::uniform_real_distribution<double>(0, 0.05)(rng_)
                                         : std::uniform_real_distribution<double>(0.3, 1.5)(rng_);
    nextGesture_ = loopTime + pause;
    NextGesture(engine);
    return Status::NeedsFrame;
}

}  // namespace pz
