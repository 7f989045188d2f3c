#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/scene/Camera.h"
#include "platform/scene/HitOrder.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

struct HitOrderTest : ::testing::Test {
    HeadlessWorld w;
    void SetUp() override { w.EmptyScene(); }
    GameObject* Box(const std::string& name, GameObject* parent = nullptr) {
        auto* g = GameObject::Create(name, parent);
        g->AddComponent<BoxCollider2D>()->size = {100, 100};
        return g;
    }
    std::string Top() {
        Collider2D* c = TopmostColliderAt(w.engine.loadedScenes(), {0, 0});
        return c ? c->gameObject().name : "none";
    }
};

TEST_F(HitOrderTest, TheObjectDrawnOnTopIsTheOnePressed) {
    GameObject* shelf = Box("Shelf");
    shelf->AddComponent<SpriteRenderer>()->sortingOrder = 3;
    GameObject* item = Box("Item");
    auto* picture = GameObject::Create("Picture", item)->AddComponent<SpriteRenderer>();
    picture->sortingOrder = 1;
    // The item's picture is on a child, drawn under the shelf.
    EXPECT_EQ(Top(), "Shelf");
    // Raised while held: the child's order counts for the item.
    picture->sortingOrder = 8;
    EXPECT_EQ(Top(), "Item");
    // Same order: the later one in the scene is drawn over the earlier.
    picture->sortingOrder = 3;
    EXPECT_EQ(Top(), "Item");
    // A renderer that is switched off draws nothing.
    picture->SetEnabled(false);
    EXPECT_EQ(Top(), "Shelf");
}

TEST_F(HitOrderTest, ABareDropZoneNeverHidesADrawnItem) {
    GameObject* item = Box("Item");
    item->AddComponent<SpriteRenderer>()->sortingOrder = -5;
    GameObject* zone = Box("Zone");  // a trigger with no picture, later in the scene
    zone->GetComponent<BoxCollider2D>()->isTrigger = true;
    EXPECT_EQ(Top(), "Item");
    item->SetActive(false);
    EXPECT_EQ(Top(), "Zone");
    zone->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Top(), "none");
}

class PressCount : public Component {
public:
    int downs = 0, ups = 0;
    void OnMouseDown() override { downs++; }
    void OnMouseUp() override { ups++; }
};

TEST_F(HitOrderTest, AnInterfacePictureWithAColliderIsPressedLikeASceneItem) {
    auto* cam = GameObject::Create("Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* jar = GameObject::Create("Jar", canvas);
    jar->AddComponent<Image>()->size = {100, 100};
    jar->AddComponent<BoxCollider2D>()->size = {100, 100};
    auto* log = jar->AddComponent<PressCount>();
    GameObject* plain = GameObject::Create("Plain", canvas);
    plain->localPosition = {300, 0, 0};
    plain->AddComponent<Image>()->size = {100, 100};
    auto* under = Box("Under");
    under->localPosition = {300, 0, 0};
    auto* underLog = under->AddComponent<PressCount>();
    w.Step();
    w.Press({640, 360});
    w.Release();
    EXPECT_EQ(log->downs, 1);
    EXPECT_EQ(log->ups, 1);
    // A plain picture still keeps the press from the scene beneath.
    w.Press({940, 360});
    w.Release();
    EXPECT_EQ(underLog->downs, 0);
}

}  // namespace
