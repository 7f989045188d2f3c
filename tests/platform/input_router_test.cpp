#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/Input.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/UI.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

class PressLog : public Component {
public:
    std::vector<std::string>* out = nullptr;
    void OnMouseDown() override { out->push_back("down"); }
    void OnMouseUp() override { out->push_back("up"); }
};

struct InputRouterTest : ::testing::Test {
    HeadlessWorld w;
    std::vector<std::string> events;
    GameObject* canvas = nullptr;
    void SetUp() override {
        w.EmptyScene();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void Queue(PointerEvent::Kind kind, Vector2 at = {640, 360}) { w.engine.QueuePointer({kind, at}); }
    InputField* Field(const std::string& name, Vector3 pos) {
        auto* f = GameObject::Create(name, canvas);
        f->localPosition = pos;
        f->AddComponent<Image>()->size = {400, 80};
        return f->AddComponent<InputField>();
    }
};

// One pointer: a press while held and a release while not held are not events.
TEST_F(InputRouterTest, ASecondPressOrAStrayReleaseIsIgnored) {
    auto* dough = GameObject::Create("Dough");
    dough->AddComponent<BoxCollider2D>()->size = {100, 100};
    dough->AddComponent<PressLog>()->out = &events;
    Queue(PointerEvent::Kind::Release);
    w.Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Queue(PointerEvent::Kind::Press);
    Queue(PointerEvent::Kind::Press);
    w.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Queue(PointerEvent::Kind::Release);
    Queue(PointerEvent::Kind::Release);
    w.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(InputRouterTest, TextWithNoFocusedFieldIsDroppedAndAPressElsewhereEndsEditing) {
    auto* field = Field("Name", {0, 0, 0});
    std::string ended = "(none)";
    field->onEndEdit = [&](const std::string& text) { ended = text; };
    w.engine.QueueText("lost");
    w.Step();
    w.Click("Canvas/Name");
    w.engine.QueueText("Rosa");
    w.Step();
    EXPECT_EQ(field->text, "Rosa");
    EXPECT_EQ(ended, "(none)");
    w.Press({10, 10});  // nothing there
    w.Release();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, "Rosa");
    w.engine.QueueText("!");
    w.Step();
    EXPECT_EQ(field->text, "Rosa");
}

// A press that began in the last scene does not click in the next one, even
// on a button that lives through the change, nor is it left looking pressed.
TEST_F(InputRouterTest, ASceneChangeLetsGoOfThePressedButton) {
    w.engine.RegisterScene("Next", [] {});
    auto* b = GameObject::Create("Mute", canvas);
    b->AddComponent<Image>()->size = {200, 100};
    auto* button = b->AddComponent<Button>();
    int clicks = 0;
    button->AddListener([&] { clicks++; });
    DontDestroyOnLoad(canvas);
    w.Press(ScreenPointOf(*b));
    ASSERT_TRUE(button->pressed());
    w.Load("Next");
    EXPECT_FALSE(button->pressed());
    w.Release();
    EXPECT_EQ(clicks, 0);
    w.Click("Canvas/Mute");
    EXPECT_EQ(clicks, 1);
}

// A field kept alive through a scene change is no longer focused, so it
// neither shows a caret nor takes the next scene's typing.
TEST_F(InputRouterTest, ASceneChangeUnfocusesAKeptField) {
    w.engine.RegisterScene("Next", [] {});
    auto* field = Field("Name", {0, 0, 0});
    int ended = 0;
    field->onEndEdit = [&](const std::string&) { ended++; };
    DontDestroyOnLoad(canvas);
    w.Click("Canvas/Name");
    ASSERT_TRUE(field->isFocused());
    w.Load("Next");
    EXPECT_FALSE(field->isFocused());
    w.engine.QueueText("x");
    w.Step();
    EXPECT_EQ(field->text, "");
    EXPECT_EQ(ended, 0);
}

}  // namespace
