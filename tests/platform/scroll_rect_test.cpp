/*
 * Plays pointer and wheel gestures into a scrolling list and checks how far its content moved,
 * which buttons clicked and what is clipped. The fixture puts a full-screen button on a canvas,
 * and Build lays a list of a given shape over it; table tests set up both anew for each case.
 * Offset is measured from where the content rested after Build, and clicks collects the names of
 * pressed buttons. Screen points and canvas units match one to one with y up, so a drag of 200 is
 * expected to move the content by 200.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ClipRect.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/ScrollRect.h"
#include "platform/scene/UI.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

constexpr Vector2 kMiddle{640, 360};  // the screen point over the canvas origin

// Gestures one after another.
Gesture Then(std::initializer_list<Gesture> parts) {
    Gesture g;
    for (const Gesture& p : parts) g.insert(g.end(), p.begin(), p.end());
    return g;
}
// A release that carries its own position, for letting go at a point the pointer was never moved
// to.
Gesture ReleaseAt(Vector2 at) {
    InputEvent e;
    e.kind = InputEvent::Kind::Release;
    e.at = at;
    return {e};
}

struct ListShape {
    Vector2 view{400, 300};
    Vector2 content{400, 900};
    bool horizontal = false, vertical = true;
};
// The room to scroll is content size less view size: 900 - 300 = 600 down kTall, 1000 - 400 = 600
// across kWide, and both for kBoth. kShort and kExact have none.
const ListShape kTall{};
const ListShape kWide{{400, 300}, {1000, 300}, true, false};
const ListShape kBoth{{400, 300}, {1000, 900}, true, true};
const ListShape kShort{{400, 300}, {400, 200}, false, true};
const ListShape kExact{{400, 300}, {400, 300}, true, true};

// A list in the middle of the screen over a full-screen button, its content
// starting at the viewport's top left corner and filled with 100-pixel
// buttons: rows down a list that goes up and down, else columns across.
struct ScrollListTest : ::testing::Test {
    HeadlessWorld w;
    GameObject* canvas = nullptr;
    ScrollRect* list = nullptr;
    GameObject* content = nullptr;
    Vector2 rest;
    std::vector<std::string> clicks;

    // Table tests call this again for every case to start from an empty scene, after which list
    // and content are stale until Build sets them. clicks is not cleared here, so a test that
    // expects clicks has to clear it between cases.
    void SetUp() override {
        w.EmptyScene();
        auto* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        MakeButton("Behind", canvas, {1280, 720}, {0, 0, 0});
    }
    Button* MakeButton(const std::string& name, GameObject* parent, Vector2 size, Vector3 at) {
        auto* g = GameObject::Create(name, parent);
        g->localPosition = at;
        g->AddComponent<Image>()->size = size;
        auto* b = g->AddComponent<Button>();
        // name is copied into the listener because the parameter is a reference that may end with
        // this call.
        b->AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    void Build(const ListShape& s) {
        GameObject* view = GameObject::Create("List", canvas);
        auto* frame = view->AddComponent<Image>();
        frame->size = s.view;
        view->AddComponent<ClipRect>();
        list = view->AddComponent<ScrollRect>();
        list->horizontal = s.horizontal;
        list->vertical = s.vertical;
        content = GameObject::Create("Content", view);
        auto* back = content->AddComponent<Image>();
        back->size = s.content;
        back->color = Color::clear();
        // Positions are centres, so lining up the top left corners takes half the difference in
        // size. For kTall y is (300 - 900) / 2 = -300, which puts the content's top at -300 + 450
        // = 150, the top of the view.
        content->localPosition = {(s.content.x - s.view.x) * 0.5f, (s.view.y - s.content.y) * 0.5f, 0};
        list->content = content;
        bool rows = s.vertical;
        int n = int((rows ? s.content.y : s.content.x) / 100);
        for (int i = 0; i < n; ++i) {
            // Counts from the top row down, or negated from the left column across. In kTall the
            // first row is at 450 - 50 = 400 within the content, which is 100 above the middle of
            // the list. In kWide the first column is at -450, or -150 from the middle.
            float along = (rows ? s.content.y : s.content.x) * 0.5f - 50 - 100 * float(i);
            Vector3 at = rows ? Vector3{0, along, 0} : Vector3{-along, 0, 0};
            MakeButton("Item" + std::to_string(i + 1), content, rows ? Vector2{380, 90} : Vector2{90, 280}, at);
        }
        w.Step();
        // Taken after one frame, so anything the list does to its content on starting is not
        // counted as scrolling.
        rest = content->position().xy();
    }
    Vector2 Offset() const { return content->position().xy() - rest; }
    void DragBy(Vector2 from, Vector2 by) { w.DragAlong({from, from + by}); }
    // Steps until the list has stopped gliding, five seconds at most.
    bool Settle() {
        for (int i = 0; i < 300 && !(list->velocity() == Vector2{}); ++i) w.Step();
        return list->velocity() == Vector2{};
    }
};

TEST_F(ScrollListTest, DragsMoveTheContentWithTheFingerAndStopAtBothEnds) {
    struct Case {
        const char* name;
        ListShape shape;
        std::vector<Vector2> drags;  // one after another, from the middle
        Vector2 offset;
    };
    // Content moves up to show what is below and left to show what is to the right, so offsets
    // stay within 0 to 600 in y and -600 to 0 in x. Up 700 stops at 600 and 300 more change
    // nothing; up 400 and then down 900 would be -500 and stops at 0.
    const Case cases[] = {
        {"up follows the finger", kTall, {{0, 200}}, {0, 200}},
        {"down at the top stays", kTall, {{0, -150}}, {0, 0}},
        {"far up stops with the last row at the bottom", kTall, {{0, 2000}}, {0, 600}},
        {"to the bottom end and on stays there", kTall, {{0, 700}, {0, 300}}, {0, 600}},
        {"back down past the top stops at the top", kTall, {{0, 400}, {0, -900}}, {0, 0}},
        {"sideways moves nothing", kTall, {{250, 0}}, {0, 0}},
        {"across: left follows the finger", kWide, {{-200, 0}}, {-200, 0}},
        {"across: right at the start stays", kWide, {{150, 0}}, {0, 0}},
        {"across: far left stops at the end", kWide, {{-2000, 0}}, {-600, 0}},
        {"across: up and down move nothing", kWide, {{0, 250}}, {0, 0}},
        {"both ways at once, each kept in its ends", kBoth, {{-300, 900}}, {-300, 600}},
        {"content shorter than the view never moves", kShort, {{0, 200}, {0, -200}}, {0, 0}},
        {"content as big as the view never moves", kExact, {{100, 100}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Build(c.shape);
        // Without this the list would glide on after each release and the offset would no longer
        // equal the drag.
        list->inertia = false;
        for (Vector2 d : c.drags) DragBy(kMiddle, d);
        EXPECT_NEAR(Offset().x, c.offset.x, 0.01f);
        EXPECT_NEAR(Offset().y, c.offset.y, 0.01f);
        EXPECT_FALSE(list->dragging());
        for (const std::string& clicked : clicks) ADD_FAILURE() << "a drag clicked " << clicked;
        clicks.clear();
    }
}

TEST_F(ScrollListTest, ATapPressesTheButtonUnderItAndADragPastTheThresholdScrollsInstead) {
    const Vector2 item1 = kMiddle + Vector2{0, 100};  // the first row, at rest
    struct Case {
        const char* name;
        ListShape shape;
        Gesture gesture;
        const char* clicked;  // "" for none
        float offsetY;
    };
    // A move of 8 stays a tap and one of 30 scrolls, by the full 30 and not just by the part past
    // the threshold. item1 fits kShort too: its content centre is 50 up and its first row another
    // 50 above that. Rows are 90 high, so a pointer moved up by 30 is still on the button and
    // clicks it.
    const Case cases[] = {
        {"a tap", kTall, Gestures::Tap(item1), "Item1", 0},
        {"a wobble under the threshold is still a tap", kTall,
         Then({Gestures::Press(item1), Gestures::Move(item1 + Vector2{0, 8}), Gestures::Release()}), "Item1", 0},
        {"a move past it scrolls and the button never clicks", kTall,
         Then({Gestures::Press(item1), Gestures::Move(item1 + Vector2{0, 30}), Gestures::Release()}), "", 30},
        {"back where it started it was still a drag", kTall,
         Then({Gestures::Press(item1), Gestures::Move(item1 + Vector2{0, 30}), Gestures::Move(item1),
               Gestures::Release()}),
         "", 0},
        {"a jump to the release point counts as a move", kTall,
         Then({Gestures::Press(item1), ReleaseAt(item1 + Vector2{0, 40})}), "", 40},
        {"across a list that only goes up and down stays a tap", kTall,
         Then({Gestures::Press(item1), Gestures::Move(item1 + Vector2{60, 0}), Gestures::Release()}), "Item1", 0},
        {"in a list with nothing to scroll the press stays the button's", kShort,
         Then({Gestures::Press(item1), Gestures::Move(item1 + Vector2{0, 30}), Gestures::Release()}), "Item1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Build(c.shape);
        list->inertia = false;
        w.Play(c.gesture);
        EXPECT_EQ(clicks, c.clicked[0] ? std::vector<std::string>{c.clicked} : std::vector<std::string>{});
        EXPECT_NEAR(Offset().y, c.offsetY, 0.01f);
        clicks.clear();
    }
}

TEST_F(ScrollListTest, ADragLetsGoOfTheButtonItStartedOn) {
    Build(kTall);
    Button* item = w.Find("Canvas/List/Content/Item1")->GetComponent<Button>();
    w.Press(kMiddle + Vector2{0, 100});
    EXPECT_TRUE(item->pressed());
    // The row travels with the finger, which therefore never leaves it. The button is let go
    // because the list took over the drag, while the finger is still down.
    w.Move(kMiddle + Vector2{0, 130});
    EXPECT_FALSE(item->pressed()) << "drawn as let go once the list has the drag";
    EXPECT_TRUE(list->dragging());
    w.Release();
    EXPECT_FALSE(list->dragging());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ScrollListTest, TheWheelScrollsTheListUnderThePointer) {
    struct Case {
        const char* name;
        ListShape shape;
        std::vector<Vector2> turns;  // notches, y up is away from the player
        Vector2 at;
        Vector2 offset;
    };
    // One notch is 60 pixels: three down and one back give 180 - 60 = 120, and fifty would be 3000
    // but stop at 600. The list covers 440 to 840 across and 210 to 510 up, so the point at 100,
    // 100 is outside it.
    const Case cases[] = {
        {"towards the player shows what is below", kTall, {{0, -1}}, kMiddle, {0, 60}},
        {"away at the top stays", kTall, {{0, 2}}, kMiddle, {0, 0}},
        {"many notches stop at the end", kTall, {{0, -50}}, kMiddle, {0, 600}},
        {"down and back up", kTall, {{0, -3}, {0, 1}}, kMiddle, {0, 120}},
        {"outside the list nothing moves", kTall, {{0, -3}}, {100, 100}, {0, 0}},
        {"a list across takes the wheel sideways", kWide, {{0, -2}}, kMiddle, {-120, 0}},
        {"and a sideways wheel too", kWide, {{3, 0}}, kMiddle, {-180, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Build(c.shape);
        for (Vector2 n : c.turns) w.Play(Gestures::Wheel(c.at, n));
        EXPECT_NEAR(Offset().x, c.offset.x, 0.01f);
        EXPECT_NEAR(Offset().y, c.offset.y, 0.01f);
        EXPECT_TRUE(clicks.empty());
    }
}

TEST_F(ScrollListTest, OnlyWhatShowsInTheViewportCatchesThePointer) {
    Build(kTall);
    list->inertia = false;
    // At rest the fifth row lies below the viewport, over the button behind.
    const Vector2 fifthAtRest = kMiddle + Vector2{0, -300};
    w.Play(Gestures::Tap(fifthAtRest));
    EXPECT_EQ(clicks, std::vector<std::string>{"Behind"});
    EXPECT_NE(w.engine.GraphicAt(fifthAtRest), w.Find("Canvas/List/Content/Item5")->GetComponent<Image>());

    // Half of the fourth row scrolled in: only that half takes a tap.
    list->ScrollBy({0, 50});
    clicks.clear();
    // The fourth row, at -200 when at rest, is now centred on the viewport's lower edge at -150
    // and spans -195 to -105. A tap at -140 is inside the view; one at -175 is on the row but
    // below the edge, so it goes to the button behind.
    w.Play(Gestures::Tap(kMiddle + Vector2{0, -140}));
    w.Play(Gestures::Tap(kMiddle + Vector2{0, -175}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Item4", "Behind"}));

    // Scrolled into view, the fifth row is there to tap.
    list->ScrollBy({0, 250});
    clicks.clear();
    // Scrolled by 50 + 250 = 300 in all, the fifth row has moved from -300 to the middle.
    w.Play(Gestures::Tap(kMiddle));
    EXPECT_EQ(clicks, std::vector<std::string>{"Item5"});
}

TEST_F(ScrollListTest, ClipsNarrowInsideEachOtherAndLeaveTheirOwnGraphicAlone) {
    Build(kTall);
    // A small window inside the first row, reaching past the viewport's top.
    GameObject* inner = GameObject::Create("Inner", w.Find("Canvas/List/Content/Item1"));
    inner->localPosition = {100, 40, 0};
    inner->AddComponent<Image>()->size = {100, 100};
    inner->AddComponent<ClipRect>();
    GameObject* dot = GameObject::Create("Dot", inner);
    dot->AddComponent<Image>()->size = {10, 10};
    // Off, a clip clips nothing.
    GameObject* loose = GameObject::Create("Loose", content);
    loose->AddComponent<ClipRect>()->SetEnabled(false);
    loose->AddComponent<Image>()->size = {50, 50};
    GameObject* looseChild = GameObject::Create("Child", loose);
    looseChild->AddComponent<Image>()->size = {10, 10};

    struct Want {
        const char* path;
        bool clipped;
        Rect clip;
    };
    const Rect view{{0, 0}, {400, 300}};
    // A clip acts on what lies beneath its object, not on that object's own graphic: List is
    // unclipped, and Inner is cut by the viewport alone. Dot gets the overlap of both windows, 90
    // to 150 up, hence a centre of 120 and a height of 60.
    const Want wants[] = {
        {"Behind", false, {}},
        {"List", false, {}},
        {"List/Content", true, view},
        {"List/Content/Item1", true, view},
        {"List/Content/Item1/Inner", true, view},
        // The inner window covers 50..150 across and 90..190 up; the viewport ends at 150 up.
        {"List/Content/Item1/Inner/Dot", true, {{100, 120}, {100, 60}}},
        {"List/Content/Loose/Child", true, view},
    };
    auto drawn = w.engine.UIGraphicsInDrawOrder();
    for (const Want& want : wants) {
        SCOPED_TRACE(want.path);
        GameObject* go = w.Find(std::string("Canvas/") + want.path);
        auto it = std::find_if(drawn.begin(), drawn.end(), [&](const UIGraphic& u) { return &u.graphic->gameObject() == go; });
        ASSERT_NE(it, drawn.end());
        EXPECT_EQ(it->clipped, want.clipped);
        // clip means nothing for an unclipped graphic, so it is not compared.
        if (!want.clipped) continue;
        EXPECT_NEAR(it->clip.center.x, want.clip.center.x, 0.01f);
        EXPECT_NEAR(it->clip.center.y, want.clip.center.y, 0.01f);
        EXPECT_NEAR(it->clip.size.x, want.clip.size.x, 0.01f);
        EXPECT_NEAR(it->clip.size.y, want.clip.size.y, 0.01f);
    }
    // Scrolled so the inner window leaves the viewport, its dot shows nowhere.
    list->ScrollBy({0, 200});
    // Asked for again because the entries fetched earlier hold the clips from before the scroll.
    // The inner window now spans 290 to 390 up, wholly above the viewport's edge at 150.
    drawn = w.engine.UIGraphicsInDrawOrder();
    auto it = std::find_if(drawn.begin(), drawn.end(), [&](const UIGraphic& u) { return &u.graphic->gameObject() == dot; });
    // A graphic with nothing left to show still has its entry in the draw order, so whoever walks
    // the list has to look at the clip.
    ASSERT_NE(it, drawn.end());
    EXPECT_TRUE(it->clip.empty());
    EXPECT_FALSE(it->Shows(dot->position().xy()));
}

TEST_F(ScrollListTest, AFlickGlidesOnSlowsDownAndStopsAtTheEnd) {
    Build(kTall);
    DragBy(kMiddle, {0, 200});
    const float letGo = Offset().y;  // the frame of letting go glides already
    EXPECT_GE(letGo, 200);
    EXPECT_GT(list->velocity().y, 0) << "let go while moving";
    w.Step(3);
    EXPECT_GT(Offset().y, letGo) << "it glides on";
    ASSERT_TRUE(Settle());
    EXPECT_GT(Offset().y, letGo + 50);
    EXPECT_LE(Offset().y, 600 + 0.01f) << "never past the end";

    // A hard flick from the top glides into the end and stops there.
    list->ScrollBy({0, -1000});
    // The jump back of 1000 is more than the 600 there are, so it reaches the top from wherever
    // the first glide ended. The drag then covers 500, and the glide has to bring the last 100.
    DragBy(kMiddle, Vector2{0, 500});
    ASSERT_TRUE(Settle());
    EXPECT_NEAR(Offset().y, 600, 0.01f);
}

TEST_F(ScrollListTest, HeldStillBeforeLettingGoOrCaughtByAPressItStops) {
    Build(kTall);
    DragBy(kMiddle, {0, 200});
    w.Play(Gestures::Press(kMiddle));  // a finger on the gliding list
    const float caught = Offset().y;
    w.Step(10);
    // Compared exactly: the press ends the glide at once, and a finger that rests on the list does
    // not move it.
    EXPECT_EQ(Offset().y, caught);
    w.Release();

    w.Play(Then({Gestures::Press(kMiddle), Gestures::Glide(kMiddle, kMiddle + Vector2{0, 100}, 5)}));
    w.Step(30);  // held still for half a second
    const float held = Offset().y;
    w.Release();
    w.Step(10);
    // The speed of the earlier movement must have worn off during the pause. A pixel of drift is
    // allowed, where a flick would carry the content much further.
    EXPECT_NEAR(Offset().y, held, 1.0f);
}

TEST_F(ScrollListTest, HiddenInTheMiddleOfADragItLetsGoAndScrollsAgainWhenShown) {
    Build(kTall);
    list->inertia = false;
    w.Play(Then({Gestures::Press(kMiddle), Gestures::Glide(kMiddle, kMiddle + Vector2{0, 100}, 5)}));
    ASSERT_TRUE(list->dragging());
    list->gameObject().SetActive(false);
    EXPECT_FALSE(list->dragging());
    // The finger goes another 100 up and lets go while the list is hidden. Had the drag survived,
    // the offset below would be 200 instead of 100.
    w.Play(Then({Gestures::Move(kMiddle + Vector2{0, 200}), Gestures::Release()}));
    list->gameObject().SetActive(true);
    w.Step();
    EXPECT_NEAR(Offset().y, 100, 0.01f) << "hidden, the list took no more of the drag";
    EXPECT_TRUE(clicks.empty()) << "the row it started on let go when the drag began";
    // A fresh drag adds its 50 to the 100 already there, so nothing of the broken-off one is left
    // to shift it.
    DragBy(kMiddle, {0, 50});
    EXPECT_NEAR(Offset().y, 150, 0.01f);
}

TEST_F(ScrollListTest, AnItemThatIsDraggedItselfNeverScrollsTheList) {
    Build(kTall);
    GameObject* item = w.Find("Canvas/List/Content/Item1");
    Destroy(item->GetComponent<Button>());
    // The collider takes the button's place at the size of the row, so the row itself is now what
    // a drag takes hold of.
    item->AddComponent<BoxCollider2D>()->size = {380, 90};
    w.Step();
    DragBy(ScreenPointOf(*item), {0, 100});
    // A drag of 100 is far past the 30 that scrolls the list elsewhere, so staying at exactly 0
    // shows that the item kept it.
    EXPECT_EQ(Offset().y, 0);
}

}  // namespace
