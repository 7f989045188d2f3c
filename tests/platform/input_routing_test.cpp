/*
 * Checks who receives a press, typed text or a key release in a headless world, and what trigger
 * callbacks report. Buttons and mouse-logging colliders write to one events list in the fixture,
 * so its contents show both who got a press and who was passed over. The screen is 1280 by 720 and
 * its centre, 640,360, falls on objects at position 0,0 while the camera is at the origin. The
 * trigger test builds a world of its own, without camera or canvas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/UI.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

// Downs and ups go to the shared list, where their order across objects matters. Drags repeat
// while the pointer is held, so they are only counted.
class MouseLog : public Component {
public:
    // Must be set before the pointer can reach the object, because the handlers use it without a
    // check. MakeCollider does this.
    std::vector<std::string>* out = nullptr;
    void OnMouseDown() override { out->push_back(gameObject().name + ".down"); }
    void OnMouseDrag() override { drags++; }
    void OnMouseUp() override { out->push_back(gameObject().name + ".up"); }
    int drags = 0;
};

// Records the other object's tag instead of its name, read while the callback runs, so an exit
// entry also proves that the partner was still readable.
class TriggerLog : public Component {
public:
    std::vector<std::string> events;
    void OnTriggerEnter2D(Collider2D& o) override { events.push_back("enter:" + o.gameObject().tag); }
    void OnTriggerStay2D(Collider2D&) override { stays++; }
    void OnTriggerExit2D(Collider2D& o) override { events.push_back("exit:" + o.gameObject().tag); }
    int stays = 0;
};

struct InputTest : ::testing::Test {
    HeadlessWorld w;
    std::vector<std::string> events;
    GameObject* canvas = nullptr;
    void SetUp() override {
        w.EmptyScene();
        auto* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // The Image gives the button the area that can be hit. The listener copies the name, since it
    // runs long after this call has returned and the reference may be gone.
    GameObject* MakeButton(const std::string& name, Vector3 pos, GameObject* parent = nullptr) {
        auto* b = GameObject::Create(name, parent ? parent : canvas);
        b->localPosition = pos;
        b->AddComponent<Image>()->size = {200, 100};
        b->AddComponent<Button>()->AddListener([this, name] { events.push_back(name + ".click"); });
        return b;
    }
    GameObject* MakeCollider(const std::string& name, Vector3 pos, int order) {
        auto* g = GameObject::Create(name);
        g->localPosition = pos;
        g->AddComponent<BoxCollider2D>()->size = {100, 100};
        g->AddComponent<SpriteRenderer>()->sortingOrder = order;
        g->AddComponent<MouseLog>()->out = &events;
        return g;
    }
};

TEST_F(InputTest, ButtonClicksOnReleaseOverItselfOnly) {
    MakeButton("Play", {0, 0, 0});
    w.Click("Canvas/Play");
    EXPECT_EQ(events, (std::vector<std::string>{"Play.click"}));
    events.clear();
    w.Press(ScreenPointOf(*w.Find("Canvas/Play")));
    EXPECT_TRUE(w.Find("Canvas/Play")->GetComponent<Button>()->pressed());
    // The button covers x 540 to 740 and y 310 to 410, so 10,10 is well outside it. Neither the
    // press nor the release alone may count as a click.
    w.Move({10, 10});  // slid off before letting go
    w.Release();
    EXPECT_TRUE(events.empty());
}

TEST_F(InputTest, NotInteractableOrHiddenButtonsDoNothing) {
    auto* b = MakeButton("Play", {0, 0, 0});
    // Two separate tries share the one check at the end: a click while the button is visible but
    // not interactable, then a press where it would be while its object is inactive.
    b->GetComponent<Button>()->interactable = false;
    w.Click("Canvas/Play");
    b->GetComponent<Button>()->interactable = true;
    b->SetActive(false);
    w.Press({640, 360});
    w.Release();
    EXPECT_TRUE(events.empty());
}

TEST_F(InputTest, TopmostGraphicWinsAndUiBlocksCollidersBeneath) {
    MakeCollider("Dough", {0, 0, 0}, 0);
    MakeButton("Under", {0, 0, 0});
    auto* over = GameObject::Create("Over", canvas);
    over->AddComponent<Image>()->size = {1280, 720};  // a full-screen card with no button
    w.Press({640, 360});
    w.Release();
    EXPECT_TRUE(events.empty());
    // With the card hidden the button takes the click, and the list still holds no entry from
    // Dough, which lies under both.
    over->SetActive(false);
    w.Click("Canvas/Under");
    EXPECT_EQ(events, (std::vector<std::string>{"Under.click"}));
}

TEST_F(InputTest, HigherCanvasOrderDrawsAndCatchesOnTop) {
    auto* top = GameObject::Create("TopCanvas");
    top->AddComponent<Canvas>()->sortingOrder = 10;
    MakeButton("Front", {0, 0, 0}, top);
    MakeButton("Back", {0, 0, 0});
    w.Press({640, 360});
    w.Release();
    EXPECT_EQ(events, (std::vector<std::string>{"Front.click"}));
}

TEST_F(InputTest, CollidersGetDownDragUpAndTheHighestSortingOrderWins) {
    auto* low = MakeCollider("Low", {0, 0, 0}, 1);
    // Spans x from -30 to 70, so it also covers the centre of Low, where the press lands.
    auto* high = MakeCollider("High", {20, 0, 0}, 5);
    w.Press(ScreenPointOf(*low));  // both under the pointer
    w.Step(3);
    w.Release();
    EXPECT_EQ(events, (std::vector<std::string>{"High.down", "High.up"}));
    // The three frames of Step(3) give three drags, and the frames of the press and the release
    // together add one more.
    EXPECT_EQ(high->GetComponent<MouseLog>()->drags, 4);
    EXPECT_EQ(low->GetComponent<MouseLog>()->drags, 0);
}

TEST_F(InputTest, ScreenAndWorldConvertThroughTheCamera) {
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // With the camera at x = 100, the screen's centre shows world 100,0. World y 360 is half the
    // screen's height above that, so it maps to 720, the top edge.
    cam->gameObject().localPosition = {100, 0, 0};
    Vector3 w0 = cam->ScreenToWorldPoint({640, 360, 0});
    EXPECT_FLOAT_EQ(w0.x, 100);
    EXPECT_FLOAT_EQ(w0.y, 0);
    Vector3 s = cam->WorldToScreenPoint({100, 360, 0});
    EXPECT_FLOAT_EQ(s.y, 720);
}

TEST_F(InputTest, KeysAndTextReachPollingAndTheFocusedField) {
    auto* f = GameObject::Create("Name", canvas);
    f->AddComponent<Image>()->size = {400, 80};
    auto* field = f->AddComponent<InputField>();
    field->characterLimit = 5;
    // The click has to come first, because only a focused field takes typed text. The limit of 5
    // then cuts the nine letters to "Pizza", and one backspace leaves "Pizz".
    w.Click("Canvas/Name");
    EXPECT_TRUE(field->isFocused());
    w.engine.QueueText("Pizzaiolo");
    w.engine.QueueKeyUp("escape");
    w.Step();
    EXPECT_EQ(field->text, "Pizza");
    EXPECT_TRUE(Input::GetKeyUp("escape"));
    w.engine.QueueBackspace();
    w.Step();
    EXPECT_FALSE(Input::GetKeyUp("escape"));  // only in the frame it was released
    EXPECT_EQ(field->text, "Pizz");
}

TEST(TriggerTest, BeginStayEndWithTheOtherObjectsTag) {
    HeadlessWorld w;
    w.EmptyScene();
    auto* item = GameObject::Create("Item");
    item->AddComponent<BoxCollider2D>()->size = {50, 50};
    auto* log = item->AddComponent<TriggerLog>();
    auto* basket = GameObject::Create("Basket");
    // Spelled differently from the object's name, so the log shows that the tag was read and not
    // the name.
    basket->tag = "Baskit";
    basket->localPosition = {300, 0, 0};
    auto* bc = basket->AddComponent<BoxCollider2D>();
    bc->size = {100, 100};
    // Only the basket is a trigger, yet the callbacks are expected on the item, which is a plain
    // collider.
    bc->isTrigger = true;
    w.Step();
    EXPECT_TRUE(log->events.empty());
    // The item now spans 255 to 305 and the basket 250 to 350, so they overlap. Of the three
    // frames that follow, the first brings the enter and the other two bring the stays.
    item->localPosition = {280, 0, 0};
    w.Step(3);
    item->localPosition = {0, 0, 0};
    w.Step();
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter:Baskit", "exit:Baskit"}));
    EXPECT_EQ(log->stays, 2);

    // A partner destroyed mid-contact ends it once, while it can still be read.
    item->localPosition = {280, 0, 0};
    w.Step();
    Destroy(basket);
    w.Step(2);
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter:Baskit", "exit:Baskit", "enter:Baskit", "exit:Baskit"}));
}

}  // namespace
