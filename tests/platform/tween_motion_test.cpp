/*
 * Runs move, rotate and scale motions frame by frame and checks where the object stands at chosen
 * moments. A motion is handed over by a static Tween call, lives as a component on its object and
 * advances in the late phase of each frame, after Start and Update. With frames of 1/60 s the
 * expected values can be worked out by hand: 30 steps are half a second. Tests that reuse an
 * object or go through a table end or destroy the old motion before the next one begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/scene/Tween.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

struct TweenMotion : ::testing::Test {
    HeadlessWorld w;
    GameObject* box = nullptr;
    void SetUp() override {
        w.EmptyScene();
        box = GameObject::Create("Box");
    }
    // Frames of 1/60 s.
    static int Frames(double seconds) { return int(seconds * 60 + 0.5); }
};

// Removes a motion from its Update, to show removal acts within the frame.
class Remover : public Component {
public:
    Ref<Tween> target;
    void Update() override {
        // Update runs again in later frames, when the motion is already gone, so the reference is
        // tested first.
        if (target) Tween::Remove(target.get());
    }
};

// Starts a move from its Start, early in a frame, before that frame's late phase.
class Starter : public Component {
public:
    void Start() override { Tween::MoveTo(&gameObject(), {{"x", 60}, {"time", 1}}); }
};

}  // namespace

TEST_F(TweenMotion, EveryEaseRunsFromTheStartToTheTargetInItsTime) {
    for (EaseType e : kAllEases) {
        SCOPED_TRACE(EaseName(e));
        // A motion starts from where the object stands at the hand-over, so the box goes back to 0
        // before each ease.
        box->localPosition = {0, 0, 0};
        Tween* t = Tween::MoveTo(box, {{"x", 100}, {"time", 0.5}, {"easetype", EaseName(e)}});
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(box->localPosition.x, 0);
        // Half of the 0.5 s run, so the eased share is Ease(e, 0.5f), whatever the curve does
        // before or after.
        w.Step(15);
        EXPECT_NEAR(box->localPosition.x, 100 * Ease(e, 0.5f), 0.01);
        w.Step(15);
        // Compared exactly: the last advance has to land on the target itself, with no rounding
        // left over from the steps.
        EXPECT_EQ(box->localPosition.x, 100);
        EXPECT_TRUE(Tween::HandlesOn(*box).empty()) << "a motion that does not loop ends at its target";
    }
    EXPECT_TRUE(w.log.entries.empty());
}

TEST_F(TweenMotion, LoopAndPingPongTurnAtTheEndOfEachRun) {
    struct Case { const char* loop; double at; float x; };
    // Runs last 1 s, so 1.25 s is a quarter into the second run: "loop" has started over and
    // stands at 25, "pingPong" is on its way back at 75. At 2.25 s the third run goes forward
    // again, hence 25.
    const Case cases[] = {
        {"loop", 0.5, 50},     {"loop", 1.25, 25},     {"loop", 2.75, 75},
        {"pingPong", 0.5, 50}, {"pingPong", 1.25, 75}, {"pingPong", 1.75, 25},
        {"pingPong", 2.25, 25}, {"pingPong", 3.5, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loop) + " at " + std::to_string(c.at));
        GameObject* go = GameObject::Create("Looper");
        Tween::MoveTo(go, {{"x", 100}, {"time", 1}, {"looptype", c.loop}});
        w.Step(Frames(c.at));
        EXPECT_NEAR(go->localPosition.x, c.x, 0.01);
        EXPECT_EQ(Tween::HandlesOn(*go).size(), 1u) << "a looping motion never ends by itself";
        Destroy(go);
        // Lets the destruction finish, so no old motion is left when the next case starts.
        w.Step();
    }
}

TEST_F(TweenMotion, AWrittenDelayRestsTheObjectBeforeTheNextRepetition) {
    struct Sample { double at; float x; };
    // A run and its rest take 1.5 s together. "pingPong" reaches 100 at 1.0, rests until 1.5, is
    // halfway back at 2.0, rests at 0 from 2.5 to 3.0 and is at 50 again at 3.5. "loop" rests at
    // 100 and starts over from 0 at 1.5, so 1.75 gives 25.
    struct Case { const char* loop; std::vector<Sample> samples; };
    // Runs of 1 s from 0 to 100 with a 0.5 s rest where each run ends.
    const Case cases[] = {
        {"pingPong", {{0.5, 50}, {1.25, 100}, {1.5, 100}, {2.0, 50}, {2.75, 0}, {3.5, 50}}},
        {"loop", {{0.5, 50}, {1.25, 100}, {1.75, 25}, {2.75, 100}, {3.25, 25}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop);
        GameObject* go = GameObject::Create("Rester");
        Tween* t = Tween::MoveTo(go, {{"x", 100}, {"time", 1}, {"loopType", c.loop}});
        w.Step(Frames(0.25));
        // The first run is already under way and is not held up: the sample at 0.5 s still reads
        // 50.
        t->delay = 0.5f;  // written while the motion runs
        double now = 0.25;
        for (const Sample& s : c.samples) {
            // The samples are times since the start, so only the gap since the last one is
            // stepped.
            w.Step(Frames(s.at - now));
            now = s.at;
            EXPECT_NEAR(go->localPosition.x, s.x, 0.01) << "at " << s.at;
        }
        Destroy(go);
        w.Step();
    }
}

TEST_F(TweenMotion, ARemovedHandleStopsAtOnceAndIsNotFoundAgain) {
    Tween* t = Tween::MoveTo(box, {{"x", 100}, {"time", 1}});
    w.Step(30);
    float x = box->localPosition.x;
    // Removal has two stages: lookups stop finding the motion at once, while the component itself
    // leaves the object by the end of the frame.
    Tween::Remove(t);
    EXPECT_TRUE(Tween::HandlesOn(*box).empty());
    EXPECT_EQ(box->GetComponent<Tween>(), nullptr);
    w.Step(30);
    EXPECT_EQ(box->localPosition.x, x);
    EXPECT_EQ(box->components().size(), 0u) << "the component is gone after the frame";
    Tween::Remove(t = nullptr);  // nothing to remove: no effect

    // Removed by another component during the frame: no move in that frame's late phase.
    GameObject* other = GameObject::Create("Other");
    Tween* u = Tween::MoveTo(other, {{"x", 100}, {"time", 1}});
    w.Step(10);
    // Taken after ten frames of movement, so a single further advance would change it.
    float before = other->localPosition.x;
    GameObject::Create("Remover")->AddComponent<Remover>()->target = u;
    w.Step();  // removed in Update, before the late phase
    w.Step();
    EXPECT_EQ(other->localPosition.x, before);
}

TEST_F(TweenMotion, AMotionFirstMovesInTheFrameAfterItIsHandedOver) {
    box->AddComponent<Starter>();
    w.Step();  // handed over in Start; this frame's late phase leaves it
    // A move in this frame's late phase would already show 1 here.
    EXPECT_EQ(box->localPosition.x, 0);
    ASSERT_EQ(Tween::HandlesOn(*box).size(), 1u);
    w.Step();
    EXPECT_NEAR(box->localPosition.x, 1.0f, 1e-4) << "one frame's worth: 60 × 1/60";
    // Together with the step before, this makes 60 advances, the full second; the frame of the
    // hand-over does not count.
    w.Step(59);
    EXPECT_EQ(box->localPosition.x, 60);
}

TEST_F(TweenMotion, IgnoreTimeScaleRunsOnRealTime) {
    GameObject* real = GameObject::Create("Real");
    Tween::MoveTo(real, {{"x", 100}, {"time", 1}, {"ignoretimescale", true}});
    Tween::MoveTo(box, {{"x", 100}, {"time", 1}, {"ignoretimescale", false}});
    Time::SetTimeScale(0);
    w.Step(30);
    EXPECT_NEAR(real->localPosition.x, 50, 0.01);
    EXPECT_EQ(box->localPosition.x, 0);
    // At double speed 15 frames are 0.25 s of real time but 0.5 s of game time: the real-time
    // motion goes from 50 to 75, the other from 0 to 50.
    Time::SetTimeScale(2);
    w.Step(15);
    EXPECT_NEAR(real->localPosition.x, 75, 0.01);
    EXPECT_NEAR(box->localPosition.x, 50, 0.01);
}

TEST_F(TweenMotion, IsLocalChoosesTheParentsSpaceOrTheWorld) {
    GameObject* parent = GameObject::Create("Parent");
    parent->localPosition = {100, 0, 0};
    // The turn makes the two spaces differ in direction as well as place: the world point (50, 0)
    // is (0, 50) to the children.
    parent->localEulerAngles = {0, 0, 90};
    GameObject* local = GameObject::Create("Local", parent);
    GameObject* world = GameObject::Create("World", parent);
    Tween::MoveTo(local, {{"x", 50}, {"time", 0.5}, {"islocal", true}});
    Tween::MoveTo(world, {{"x", 50}, {"time", 0.5}});
    Tween::RotateTo(local, {{"x", 0}, {"y", 0}, {"z", 45}, {"time", 0.5}, {"islocal", true}});
    Tween::RotateTo(world, {{"x", 0}, {"y", 0}, {"z", 45}, {"time", 0.5}});
    w.Step(30);
    EXPECT_NEAR(local->localPosition.x, 50, 0.01);
    EXPECT_NEAR(local->localEulerAngles.z, 45, 0.01);
    EXPECT_NEAR(world->position().x, 50, 0.01);
    EXPECT_NEAR(world->position().y, 0, 0.01) << "a missing axis keeps its world value";
    EXPECT_NEAR(world->eulerAngles().z, 45, 0.01);
    // The parent's 90 degrees are taken off: 45 - 90 = -45.
    EXPECT_NEAR(world->localEulerAngles.z, -45, 0.01);
}

TEST_F(TweenMotion, RotationCountsDegreesTurnsOrSpins) {
    struct Case {
        const char* what;
        float startZ;
        TweenArgs args;
        float midZ, endZ;
    };
    // The start 270 is taken as -90, so the way to 0 passes -45. One axis alone counts full turns
    // on top of the start: 30 + 2 × 360 = 750, with 390 halfway. "rotation" sets the degrees of
    // one turn: 30 + 1 × 360 = 390, and 0 + 2 × 90 = 180.
    const Case cases[] = {
        {"three axes are target angles", 0, {{"x", 0}, {"y", 0}, {"z", 90}, {"time", 1}}, 45, 90},
        {"the start is taken into -180..180", 720, {{"x", 0}, {"y", 0}, {"z", 360}, {"time", 1}}, 180, 360},
        {"short way from 270 to 0", 270, {{"x", 0}, {"y", 0}, {"z", 0}, {"time", 1}}, -45, 0},
        {"one axis alone spins full turns", 30, {{"z", 2}, {"time", 1}}, 390, 750},
        {"\"rotation\" counts turns of its degrees", 30, {{"x", 0}, {"y", 0}, {"z", 1}, {"rotation", 360}, {"time", 1}},
         210, 390},
        {"\"rotation\" with one axis", 0, {{"z", 2}, {"rotation", 90}, {"time", 1}}, 90, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = GameObject::Create("Turner");
        go->localEulerAngles = {0, 0, c.startZ};
        Tween::RotateTo(go, c.args);
        w.Step(30);
        // The angle is read as written, not wrapped into one turn, so 750 must not come back as
        // 30.
        EXPECT_NEAR(go->localEulerAngles.z, c.midZ, 0.01);
        w.Step(30);
        EXPECT_NEAR(go->localEulerAngles.z, c.endZ, 0.01);
        Destroy(go);
        w.Step();
    }
}

TEST_F(TweenMotion, ScaleAndHandlesKeepTheirKindsAndOrder) {
    Tween* s = Tween::ScaleTo(box, {{"x", 2}, {"y", 2}, {"time", 1}, {"islocal", false}});
    Tween* m = Tween::MoveTo(box, {{"y", 10}, {"time", 1}});
    Tween* r = Tween::RotateTo(box, {{"z", 1}, {"time", 1}});
    // Handles come in the order the motions were started.
    std::vector<Tween*> handles = Tween::HandlesOn(*box);
    ASSERT_EQ(handles.size(), 3u);
    EXPECT_EQ(handles[0], s);
    EXPECT_EQ(handles[1], m);
    EXPECT_EQ(handles[2], r);
    EXPECT_EQ(s->type(), "scale");
    EXPECT_EQ(m->type(), "move");
    EXPECT_EQ(r->type(), "rotate");
    EXPECT_FALSE(s->isLocal()) << "scale is local whatever the switch says";

    // A second motion of a kind replaces the first at once; the others run on.
    Tween* m2 = Tween::MoveTo(box, {{"y", -10}, {"time", 1}});
    handles = Tween::HandlesOn(*box);
    ASSERT_EQ(handles.size(), 3u);
    // The replacement goes to the end of the list and does not take over the place of the motion
    // it replaced.
    EXPECT_EQ(handles[2], m2);
    w.Step(30);
    EXPECT_NEAR(box->localScale.x, 1.5f, 0.01);
    EXPECT_EQ(box->localScale.z, 1) << "z was not given";
    // Halfway from 0 to -10; the replaced motion towards 10 has no part in it.
    EXPECT_NEAR(box->localPosition.y, -5, 0.01);
}

TEST_F(TweenMotion, AMotionPausesWhileItsObjectIsInactive) {
    Tween::MoveTo(box, {{"x", 100}, {"time", 1}});
    w.Step(30);
    box->SetActive(false);
    w.Step(30);
    box->SetActive(true);
    // Had time gone on during the 30 inactive frames, the motion would have ended at 100.
    EXPECT_NEAR(box->localPosition.x, 50, 0.01);
    w.Step(15);
    EXPECT_NEAR(box->localPosition.x, 75, 0.01);
}

TEST_F(TweenMotion, OnlyTheGivenAxesAreWritten) {
    Tween::MoveTo(box, {{"x", 100}, {"time", 1}});
    w.Step(10);
    box->localPosition.y = 7;  // someone else moves y meanwhile
    w.Step(10);
    // The motion gives only x, so the y it found at the start, 0, is not written back over the 7.
    EXPECT_EQ(box->localPosition.y, 7);
}
