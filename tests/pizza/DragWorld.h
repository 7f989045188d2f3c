#pragma once
#include <string>

#include "effects/ScalePingPong.h"
#include "pizza/Drag.h"
#include "pizza/StationLink.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"
#include "support/HeadlessWorld.h"

namespace pz::test {

// A station stand-in: counts the calls drag and drop makes.
class FakeStation : public Component {
public:
    int calls = 0;
    void Link(StationKind kind) { StationLink::Link(kind, this, [this] { calls++; }); }
};

// An empty scene with a camera whose units are canvas pixels, and helpers to
// put draggable items and tagged drop targets in it.
struct DragWorld {
    HeadlessWorld w;

    DragWorld() {
        w.EmptyScene();
        auto* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
    }

    Drag* MakeItem(const std::string& name, Vector3 at, GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->localPosition = at;
        go->AddComponent<SpriteRenderer>()->size = {80, 80};
        go->AddComponent<BoxCollider2D>()->size = {80, 80};
        auto* d = go->AddComponent<Drag>();
        d->downSortingOrder = 20;
        d->upSortinggOrder = 5;
        return d;
    }
    GameObject* MakeTarget(const std::string& name, const std::string& tag, Vector3 at) {
        auto* go = GameObject::Create(name);
        go->tag = tag;
        go->localPosition = at;
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = {120, 120};
        box->isTrigger = true;
        return go;
    }
    FakeStation* MakeStation(StationKind kind) {
        auto* s = GameObject::Create("Station")->AddComponent<FakeStation>();
        s->Link(kind);
        return s;
    }

    // Screen point of a scene point (camera at the origin, 1 unit = 1 pixel).
    static Vector2 Screen(Vector3 p) { return {p.x + 640, p.y + 360}; }
    void PressOn(GameObject& go) { w.Press(ScreenPointOf(go)); }
    // Moves the held pointer to a scene point in small steps.
    void MoveTo(Vector3 p, int steps = 6) {
        Vector2 from = w.engine.pointerPosition(), to = Screen(p);
        for (int i = 1; i <= steps; ++i) w.Move(from + (to - from) * (float(i) / float(steps)));
    }
};

}  // namespace pz::test
