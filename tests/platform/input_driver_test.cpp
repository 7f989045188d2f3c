/*
 * Checks that pointer, key and text gestures become the right events, and that those events, fed
 * one a frame to a headless engine, move objects and fire trigger contacts on the way. The first
 * tests flatten a gesture to a line of text and compare it with the expected line, with no engine
 * running. The later ones play gestures through a world and look between frames at the engine's
 * pointer state or at lists filled by trigger callbacks. The world fixture needs a camera, because
 * the dragged piece turns the pointer's screen position into a world position through it. The last
 * test covers key names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "platform/scene/Camera.h"
#include "platform/scene/Input.h"
#include "platform/scene/InputDriver.h"
#include "platform/scene/KeyNames.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/Rendering.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

// Rounding to hundredths before printing with %g keeps the expected texts short: 13.3333 becomes
// 13.33, and a whole 20 prints with no decimals.
std::string Point(Vector2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g,%g", std::round(p.x * 100) / 100, std::round(p.y * 100) / 100);
    return buf;
}

// "press 0,0 | move 20,0 | release 20,0"; a release with no point is "release here".
std::string Describe(const Gesture& g) {
    std::string s;
    for (const InputEvent& e : g) {
        if (!s.empty()) s += " | ";
        switch (e.kind) {
            case InputEvent::Kind::Press: s += "press "; break;
            case InputEvent::Kind::Move: s += "move "; break;
            case InputEvent::Kind::Release: s += "release "; break;
            // Key and text events have no place on screen, so continue skips the point added after
            // the switch. The wheel case breaks instead, because its point belongs after "at".
            case InputEvent::Kind::Key: s += "key " + e.text; continue;
            case InputEvent::Kind::Text: s += "text " + e.text; continue;
            case InputEvent::Kind::Wheel: s += "wheel " + Point(e.notches) + " at "; break;
        }
        s += e.at ? Point(*e.at) : "here";
    }
    return s;
}

TEST(GesturesTest, EachGestureIsItsEventsOneAFrame) {
    struct Case {
        const char* name;
        Gesture gesture;
        const char* events;
    };
    const std::vector<Vector2> corner = {{0, 0}, {40, 0}, {40, 30}};
    // The default step is 20, so a drag of 100 takes five moves. From 0,0 to 30,40 is 50 long,
    // which is 2.5 steps, rounded up to three equal moves of 10,13.33. DragAlong divides each leg
    // on its own: the leg of 40 takes two moves and the leg of 30 takes two of 15, so the pointer
    // stops exactly on the corner.
    const Case cases[] = {
        {"tap", Gestures::Tap({10, 20}), "press 10,20 | release 10,20"},
        {"press", Gestures::Press({5, 6}), "press 5,6"},
        {"move", Gestures::Move({5, 6}), "move 5,6"},
        {"release where the pointer is", Gestures::Release(), "release here"},
        {"drag of exactly five steps",
         Gestures::Drag({0, 0}, {100, 0}),
         "press 0,0 | move 20,0 | move 40,0 | move 60,0 | move 80,0 | move 100,0 | release 100,0"},
        {"drag that ends between steps: even steps, the last on the target", Gestures::Drag({0, 0}, {30, 40}),
         "press 0,0 | move 10,13.33 | move 20,26.67 | move 30,40 | release 30,40"},
        {"drag onto the same point still moves once", Gestures::Drag({7, 7}, {7, 7}),
         "press 7,7 | move 7,7 | release 7,7"},
        {"drag with a longer step", Gestures::Drag({0, 0}, {100, 0}, 50), "press 0,0 | move 50,0 | move 100,0 | release 100,0"},
        {"drag round a corner", Gestures::DragAlong(corner),
         "press 0,0 | move 20,0 | move 40,0 | move 40,15 | move 40,30 | release 40,30"},
        {"drag along no points", Gestures::DragAlong({}), ""},
        {"glide", Gestures::Glide({0, 0}, {90, 0}, 3), "move 30,0 | move 60,0 | move 90,0"},
        {"glide of no frames is one move", Gestures::Glide({0, 0}, {90, 0}, 0), "move 90,0"},
        {"key", Gestures::Key("escape"), "key escape"},
        {"text", Gestures::Text("Mia"), "text Mia"},
        {"wheel", Gestures::Wheel({10, 20}, {0, -2}), "wheel 0,-2 at 10,20"},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(c.gesture), c.events) << c.name;
}

TEST(GesturesTest, APointFarOffOrNotANumberGivesABoundedDrag) {
    // At 20 a step this distance would need far more moves than memory could hold. The limit
    // leaves room for 100,000 moves plus the press and the release, and the release must still
    // land on the true target.
    Gesture far = Gestures::Drag({0, 0}, {1e30f, 0});
    EXPECT_LE(far.size(), 100'002u);
    EXPECT_EQ(Describe({far.back()}), "release 1e+30,0");
    float nan = std::numeric_limits<float>::quiet_NaN();
    // A distance that is not a number gives no usable step count, so the drag must fall back to a
    // single move.
    EXPECT_EQ(Gestures::Drag({0, 0}, {nan, 0}).size(), 3u) << "press, one move, release";
}

TEST(InputDriverTest, FeedsOneEventAFrameAndANewGestureReplacesTheRest) {
    HeadlessWorld w;
    w.EmptyScene();
    std::vector<std::string> frames;
    // The callback gets the number of events played so far, starting at 1, and runs while that
    // frame's pressed or released flag can still be read.
    w.Play(Gestures::Tap({100, 200}), [&](std::size_t played) {
        frames.push_back(std::to_string(played) + (w.engine.pointerPressedThisFrame() ? " pressed" : "") +
                         (w.engine.pointerReleasedThisFrame() ? " released" : "") + " at " +
                         Point(w.engine.pointerPosition()));
    });
    EXPECT_EQ(frames, (std::vector<std::string>{"1 pressed at 100,200", "2 released at 100,200"}));

    InputDriver driver;
    EXPECT_FALSE(driver.Feed(w.engine)) << "nothing to play";
    driver.Play(Gestures::Drag({0, 0}, {100, 0}));
    ASSERT_TRUE(driver.Feed(w.engine));
    w.Step();
    // Only the press of the seven-event drag has been fed by now, so starting the key gesture
    // discards five moves and the release.
    driver.Play(Gestures::Key("space"));
    ASSERT_TRUE(driver.Feed(w.engine));
    w.Step();
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_TRUE(w.engine.pointerHeld()) << "the drag's moves and release were dropped";
    // Feed answers true for each event it hands over, the last one included, and false only when
    // it is called with nothing left.
    EXPECT_FALSE(driver.Feed(w.engine));
    EXPECT_FALSE(driver.playing());
}

// Follows the pointer while it is dragged, as a dragged ingredient does.
struct Follower : Component {
    void OnMouseDrag() override {
        Vector3 p = Camera::main()->ScreenToWorldPoint(Input::mousePosition());
        // The depth is fixed at 0, so whatever z the camera conversion returns does not reach the
        // object.
        gameObject().SetPosition({p.x, p.y, 0});
    }
};

// Keeps contacts in the order they happen, so a test sees repeated or missing ones as well as the
// latest.
struct Contacts : Component {
    std::vector<std::string> seen;
    void OnTriggerEnter2D(Collider2D& o) override { seen.push_back("enter " + o.gameObject().name); }
    void OnTriggerExit2D(Collider2D& o) override { seen.push_back("exit " + o.gameObject().name); }
};

// A piece on the left, a narrow gate in the middle, a plate on the right.
struct DragWorldTest : ::testing::Test {
    HeadlessWorld w;
    GameObject* piece = nullptr;
    Contacts* gate = nullptr;
    Contacts* plate = nullptr;
    // The gate is 10 wide and the piece 20, so they overlap while their centres are less than 15
    // apart. That is a span of 30, wider than one drag step of 20, so a default drag cannot jump
    // over the gate between frames. The closing frame runs with nothing touching, which leaves
    // both contact lists empty for the test.
    void SetUp() override {
        w.EmptyScene();
        auto* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        piece = GameObject::Create("Piece");
        piece->localPosition = {-400, 0, 0};
        piece->AddComponent<BoxCollider2D>()->size = {20, 20};
        piece->AddComponent<Follower>();
        piece->AddComponent<SpriteRenderer>()->sortingOrder = 1;  // pressed before a trigger under it
        gate = MakeTrigger("Gate", 0, 10);
        plate = MakeTrigger("Plate", 400, 100);
        w.Step();
    }
    // Returns the contact log rather than the object, since the tests read the log and look the
    // object up by name.
    Contacts* MakeTrigger(const std::string& name, float x, float width) {
        auto* g = GameObject::Create(name);
        g->localPosition = {x, 0, 0};
        auto* box = g->AddComponent<BoxCollider2D>();
        box->size = {width, 100};
        box->isTrigger = true;
        return g->AddComponent<Contacts>();
    }
};

TEST_F(DragWorldTest, ADragToAnObjectPassesEveryTriggerOnTheWay) {
    std::vector<float> xs;
    w.Play(Gestures::Drag(*piece, *w.Find("Plate")), [&](std::size_t) { xs.push_back(piece->position().x); });
    EXPECT_EQ(gate->seen, (std::vector<std::string>{"enter Piece", "exit Piece"}));
    EXPECT_EQ(plate->seen, (std::vector<std::string>{"enter Piece"}));
    EXPECT_FLOAT_EQ(piece->position().x, 400);
    // From -400 to 400 is 800 units, or 40 moves of 20, with one frame more for the press and one
    // for the release.
    ASSERT_EQ(xs.size(), 1 + 40 + 1u);
    // The small allowance is for float rounding in positions that went through the camera
    // conversion.
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_LE(xs[i] - xs[i - 1], Gestures::kDragStep + 1e-3f) << "frame " << i;

    // The same by name, back again.
    w.Drag("Piece", "Gate");
    EXPECT_EQ(plate->seen.back(), "exit Piece");
    EXPECT_EQ(gate->seen.back(), "enter Piece");
}

TEST_F(DragWorldTest, ADragInLegsLetsTheTestLookBetweenThem) {
    w.Press(ScreenPointOf(*piece));
    // Four frames over 400 units move the piece 100 at a time, through -300, -200 and -100 to 0.
    // The stride is wider than the gate's overlap, so the contact is seen because the glide ends
    // exactly on the gate. A glide sends no release, so the pointer stays held for the next leg.
    w.GlideTo(*w.Find("Gate"), 4);
    EXPECT_EQ(gate->seen, (std::vector<std::string>{"enter Piece"}));
    EXPECT_TRUE(w.engine.pointerHeld());
    w.GlideTo(*w.Find("Plate"), 4);
    EXPECT_EQ(gate->seen.back(), "exit Piece");
    w.Release();
    EXPECT_EQ(plate->seen, (std::vector<std::string>{"enter Piece"}));
    EXPECT_FALSE(w.engine.pointerHeld());

    // Two legs in one call, press to release: back to the gate, then up and out of it.
    w.DragAlong({ScreenPointOf(*piece), ScreenPointOf(*w.Find("Gate")), {640, 600}});
    EXPECT_EQ(plate->seen.back(), "exit Piece");
    EXPECT_EQ(gate->seen, (std::vector<std::string>{"enter Piece", "exit Piece", "enter Piece", "exit Piece"}));
    EXPECT_FLOAT_EQ(piece->position().x, 0);
    // Screen 640,360 is the world origin here and one pixel is one unit, so 640,600 ends at y =
    // 600 - 360 = 240, well above the gate's top edge at 50.
    EXPECT_FLOAT_EQ(piece->position().y, 240);
}

TEST(KeyNamesTest, TheGameKnowsKeysByLowerCaseNamesOnly) {
    struct Case {
        const char* name;
        bool known;
    };
    // The refused names are near misses: a capital letter, f13 just past f12, a doubled space
    // inside the name and a trailing space. Matching is therefore exact, with no trimming or case
    // folding.
    const Case cases[] = {
        {"escape", true}, {"space", true}, {"return", true}, {"enter", true}, {"a", true}, {"z", true},
        {"0", true},      {"9", true},     {"f1", true},     {"f12", true},   {"left shift", true},
        {"pageup", true}, {"keypad 7", true},
        {"Escape", false}, {"A", false}, {"f13", false}, {"NoSuchKey", false}, {"", false}, {"left  shift", false},
        {"escape ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsKeyName(c.name), c.known) << "'" << c.name << "'";
}

}  // namespace
