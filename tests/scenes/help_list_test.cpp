/*
 * Drives the help screen's scrolling list of tips in a headless world, with simulated clicks,
 * drags, flicks, taps and wheel turns. The fixture loads the menu, opens the help, and stores the
 * viewport rectangle and the content's resting position before anything scrolls. The tests then
 * measure scrolling as the distance from that rest and compare card edges with the viewport's
 * edges. Everything is compared in screen coordinates, because the gestures take those.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/BgSoundController.h"
#include "platform/core/Engine.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ScrollRect.h"
#include "platform/scene/UI.h"
#include "scenes/GameScenes.h"
#include "scenes/HelpTips.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/Scenes.h"
#include "state/Vorn_SaveLoad.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

const std::string kHelp = "Canvas/HelpScreen";
const std::string kTips = kHelp + "/Panel/Tips";
const std::string kContent = kTips + "/Content";

// Canvas rectangles are measured from the middle of the canvas, so half the screen is added: on an
// 800 by 600 screen the centre (0, 0) becomes (400, 300). The size is left as it is, so this holds
// while one canvas unit is one pixel.
Rect ScreenRect(const GameObject& go) {
    Rect r = go.GetComponent<Graphic>()->canvasRect();
    r.center = r.center + Vector2{Screen::width * 0.5f, Screen::height * 0.5f};
    return r;
}
// Y grows upward: a rectangle centred at 300 and 200 high has its top at 400 and its bottom at
// 200.
float Top(const Rect& r) { return r.center.y + r.size.y * 0.5f; }
float Bottom(const Rect& r) { return r.center.y - r.size.y * 0.5f; }

// The frame's menu with its help open.
struct HelpListTest : ::testing::Test {
    HeadlessWorld w;
    GameObject* help = nullptr;
    ScrollRect* list = nullptr;
    GameObject* content = nullptr;
    Rect view;
    Vector2 rest, middle;

    void SetUp() override {
        RegisterGameScenes(w.engine);
        w.Load(SceneName(Scenes::MyMainMenu));
        w.StepSeconds(1);
        help = w.Find(kHelp);
        ASSERT_TRUE(help);
        ASSERT_FALSE(help->activeSelf());
        Open();
        list = w.Find(kTips)->GetComponent<ScrollRect>();
        content = w.Find(kContent);
        ASSERT_TRUE(list && content);
        view = ScreenRect(*w.Find(kTips));
        middle = view.center;
        rest = content->position().xy();
    }
    void Open() {
        w.Click("Canvas/Menu/HelpButton");
        w.Step();
        ASSERT_TRUE(help->activeInHierarchy());
    }
    // Positive once the content has moved up, which brings later tips into view.
    float Offset() const { return content->position().y - rest.y; }
    // A slow drag that rests before letting go, so the list does not glide on.
    void DragBy(Vector2 from, float up) {
        w.Press(from);
        w.GlideTo(from + Vector2{0, up}, 20);
        w.Step(30);
        w.Release();
    }
    // Gives up after 600 frames and returns false, so a list that keeps moving fails the caller's
    // assertion instead of hanging the test.
    bool Settle() {
        for (int i = 0; i < 600 && !(list->velocity() == Vector2{}); ++i) w.Step();
        return list->velocity() == Vector2{};
    }
};

TEST_F(HelpListTest, TheTipsOverflowTheViewportAndStartAtTheTop) {
    const auto& tips = frame_parts::HelpTips();
    // Stops the test before front() and back() could be called on an empty list.
    ASSERT_GE(tips.size(), 5u);
    Rect first = ScreenRect(*w.Find(kContent + "/" + tips.front().name));
    Rect last = ScreenRect(*w.Find(kContent + "/" + tips.back().name));
    EXPECT_LE(Top(first), Top(view));       // the first card shows whole
    EXPECT_GT(Bottom(first), Bottom(view));
    EXPECT_LT(Top(last), Bottom(view));     // the last is out of sight below
    for (const auto& tip : tips) {
        GameObject* card = w.Find(kContent + "/" + tip.name);
        ASSERT_TRUE(card);
        EXPECT_FALSE(card->GetComponentInChildren<Text>()->text.empty()) << tip.name;
        EXPECT_TRUE(card->GetComponentInChildren<Image>() != nullptr) << tip.name;
    }
}

TEST_F(HelpListTest, DragsAndTheWheelScrollWithinBothEnds) {
    // The farthest the content can move: content 1500 high in a viewport of 600 leaves an offset
    // of 900.
    float room = content->GetComponent<Graphic>()->canvasRect().size.y - view.size.y;
    // With more than 300 to spare, the drag of 150 below cannot run into the far end.
    ASSERT_GT(room, 300);
    DragBy(middle, 150);
    EXPECT_NEAR(Offset(), 150, 0.5f);  // the cards follow the finger
    // From 150 this would reach -250 if the top did not hold the list at 0.
    DragBy(middle, -400);
    EXPECT_NEAR(Offset(), 0, 0.01f);   // not past the first card
    // These let go while still moving, so the list glides on and has to settle before its end
    // position is measured.
    for (int i = 0; i < 4; ++i) w.DragAlong({middle, middle + Vector2{0, 300}});  // flicks
    ASSERT_TRUE(Settle());
    EXPECT_NEAR(Offset(), room, 0.01f);  // not past the last card
    Rect last = ScreenRect(*w.Find(kContent + "/" + frame_parts::HelpTips().back().name));
    EXPECT_GE(Bottom(last), Bottom(view));  // which now shows whole
    EXPECT_LT(Bottom(last), Bottom(view) + 30);
    w.Play(Gestures::Wheel(middle, {0, 2}));  // two notches away from the player: back up
    EXPECT_NEAR(Offset(), room - 2 * list->wheelStep, 0.01f);
}

TEST_F(HelpListTest, ClosedWhileGlidingItReopensAtTheTopAndStaysThere) {
    w.DragAlong({middle, middle + Vector2{0, 200}});
    // Without this speed at closing, the check for a leftover glide would prove nothing.
    ASSERT_GT(list->velocity().y, 0);
    w.Click(kHelp + "/Panel/OkButton");
    EXPECT_FALSE(help->activeSelf());
    Open();
    EXPECT_NEAR(Offset(), 0, 0.01f);
    // Thirty more frames would show any speed kept from before the closing.
    w.Step(30);
    EXPECT_NEAR(Offset(), 0, 0.01f);
    // And again after a slow scroll, with nothing gliding.
    DragBy(middle, 250);
    ASSERT_NEAR(Offset(), 250, 0.5f);
    w.Click(kHelp + "/Panel/OkButton");
    Open();
    EXPECT_NEAR(Offset(), 0, 0.01f);
}

TEST_F(HelpListTest, ATapOnATipPopsItsPictureAndADragOnItDoesNot) {
    const std::string name = frame_parts::HelpTips().front().name;
    GameObject* card = w.Find(kContent + "/" + name);
    GameObject* picture = w.Find(kContent + "/" + name + "/Picture/Image");
    Button* button = card->GetComponent<Button>();
    int taps = 0;
    button->AddListener([&] { taps++; });
    auto popping = [&] { return !picture->activeInHierarchy() || picture->localScale.x < 0.99f; };

    w.Click(kContent + "/" + name);
    EXPECT_EQ(taps, 1);
    bool popped = false;
    // The picture is looked at before each Step, so the first look comes straight after the click;
    // the loop ends at the first frame that shows the pop.
    for (int i = 0; i < 30 && !popped; ++i, w.Step()) popped = popping();
    EXPECT_TRUE(popped);
    w.StepSeconds(1.5);
    ASSERT_FALSE(popping());  // grown back

    Vector2 at = ScreenRect(*card).center;
    w.Press(at);
    EXPECT_TRUE(button->pressed());
    w.GlideTo(at + Vector2{0, 120}, 12);
    EXPECT_FALSE(button->pressed());  // the drag took it
    w.Release();
    EXPECT_EQ(taps, 1);
    EXPECT_GT(Offset(), 100);
    for (int i = 0; i < 30; ++i, w.Step()) ASSERT_FALSE(popping());
}

TEST_F(HelpListTest, OnlyThePartOfATipInsideTheViewportCatchesATap) {
    // The first card that the viewport's bottom edge cuts.
    GameObject* cut = nullptr;
    for (const auto& tip : frame_parts::HelpTips()) {
        GameObject* card = w.Find(kContent + "/" + tip.name);
        Rect r = ScreenRect(*card);
        // The margins keep both taps below on the card: it reaches more than 10 under the edge, so
        // 8 under still hits it, and its top is more than 20 above, so 12 above does too.
        if (Top(r) > Bottom(view) + 20 && Bottom(r) < Bottom(view) - 10) {
            cut = card;
            break;
        }
    }
    ASSERT_TRUE(cut) << "no card crosses the viewport's bottom edge";
    int taps = 0;
    cut->GetComponent<Button>()->AddListener([&] { taps++; });
    float x = ScreenRect(*cut).center.x;
    w.Play(Gestures::Tap(Vector2{x, Bottom(view) - 8}));  // on the card, outside the viewport
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(help->activeSelf());
    w.Play(Gestures::Tap(Vector2{x, Bottom(view) + 12}));
    EXPECT_EQ(taps, 1);
}

}  // namespace
