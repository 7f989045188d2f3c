/*
 * Exercises MRS_Manager, which moves, rotates and scales its object by handing settings to tweens,
 * and checks both the motion and the repeat delay written into the tween. A typical test makes a
 * driver on an inactive object, fills in its settings, enables the object and steps the world.
 * Results are read from the object's transform, from the tween handles on it and from the number
 * of running routines. A step is a frame of 1/60 s, so 30 steps are half a second of real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/MRS_Manager.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/Tween.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;
using Move = MovementProperties;
using Rot = RotationProperties;
using Scl = ScaleProperties;

namespace {

struct MrsManager : ::testing::Test {
    HeadlessWorld w;
    void SetUp() override { w.EmptyScene(); }

    // A driver on an inactive object: set it up, then Enable().
    MRS_Manager* Make(const std::string& name = "Mover", GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        // Must come before AddComponent: on an active object the driver could start with settings
        // the test has not yet filled in.
        go->SetActive(false);
        return go->AddComponent<MRS_Manager>();
    }
    static void Enable(MRS_Manager* m) { m->gameObject().SetActive(true); }
    // A move to (100, 0, 0) that ping-pongs over `time`, started on enabling.
    static void SetMove(MRS_Manager* m, float time = 1) {
        m->isOnEnable = true;
        m->movementProps.moveNow = Move::MoveNow::yes;
        m->movementProps.moveToPosition = {100, 0, 0};
        m->movementProps.moveTime = time;
        m->movementProps.loopType = Move::LoopType::pingPong;
    }
    static Tween* HandleOf(const MRS_Manager* m, const char* type) {
        Tween* found = nullptr;
        // With several handles of the same kind the last one in the list wins; with none the
        // result is null.
        for (Tween* t : Tween::HandlesOn(m->gameObject()))
            if (t->type() == type) found = t;
        return found;
    }
    // Keeps the order of the entries, since the order is part of what is checked.
    static std::vector<std::string> Keys(const TweenArgs& args) {
        std::vector<std::string> keys;
        for (const auto& e : args.entries()) keys.push_back(e.first);
        return keys;
    }
};

}  // namespace

TEST_F(MrsManager, TheStartDelayCountsGameOrRealTime) {
    struct Case { bool ignoreTimeScale; float timeScale; int frames; bool started; };
    // 0.5 s is 30 frames. In game time, scale 2 gets there in 15 frames and scale 0 not even in
    // 120. In real time the scale does not count: at 0 the move starts by frame 30, and at 2 it
    // still has not started after 29.
    const Case cases[] = {
        {false, 1, 29, false}, {false, 1, 30, true}, {false, 2, 15, true}, {false, 0, 120, false},
        {true, 0, 29, false},  {true, 0, 30, true},  {true, 2, 29, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ignoreTimeScale " + std::to_string(c.ignoreTimeScale) + ", scale " +
                     std::to_string(c.timeScale) + ", frames " + std::to_string(c.frames));
        MRS_Manager* m = Make();
        SetMove(m);
        m->movementProps.ignoreTimeScale = c.ignoreTimeScale;
        m->movementProps.startDelay = true;
        m->movementProps.startMoveDelay = 0.5f;
        Time::SetTimeScale(c.timeScale);
        Enable(m);
        EXPECT_EQ(HandleOf(m, "move"), nullptr);
        w.Step(c.frames);
        Tween* t = HandleOf(m, "move");
        EXPECT_EQ(t != nullptr, c.started);
        if (t) {
            EXPECT_EQ(t->ignoreTimeScale(), c.ignoreTimeScale);
        }
        Time::SetTimeScale(1);
        Destroy(&m->gameObject());
        w.Step();
    }
}

TEST_F(MrsManager, RepeatDelayModesWriteTheirDelayOrEndTheLoop) {
    // The three counts are of routines running right after enabling, after one frame and after
    // ten. delayLow and delayHigh bound the tween's delay after 60 frames.
    struct Case {
        const char* what;
        bool fix; float fixValue; bool random; float min, max; bool ignoreTimeScale;
        size_t routinesAtOnce, afterOneFrame, afterTenFrames;
        float delayLow, delayHigh;
    };
    // A fixed delay is written once, so its routine is gone by the tenth frame; a random one goes
    // on, since a new draw is needed per repetition. A fixed value of 0 gives way to the random
    // mode if that is on. A minimum below 0 or a maximum of 0 or less ends the loop after one
    // frame with the delay still 0, while 0 to 0.5 is accepted. With ignoreTimeScale no routine
    // starts. The upper bounds leave 0.01 above the maximum.
    const Case cases[] = {
        {"fixed", true, 0.7f, false, 0, 0, false, 1, 1, 0, 0.7f, 0.7f},
        {"fixed and random: fixed wins", true, 0.7f, true, 1, 2, false, 1, 1, 0, 0.7f, 0.7f},
        {"fixed 0: the loop ends after one frame", true, 0, false, 0, 0, false, 1, 0, 0, 0, 0},
        {"fixed 0 and random: random", true, 0, true, 1, 2, false, 1, 1, 1, 1, 2.01f},
        {"random", false, 0, true, 1, 2, false, 1, 1, 1, 1, 2.01f},
        {"random, min below 0", false, 0, true, -1, 2, false, 1, 0, 0, 0, 0},
        {"random, max 0", false, 0, true, 0, 0, false, 1, 0, 0, 0, 0},
        {"random, max below 0", false, 0, true, 1, -1, false, 1, 0, 0, 0, 0},
        {"random from 0", false, 0, true, 0, 0.5f, false, 1, 1, 1, 0, 0.51f},
        {"fixed on real time: none", true, 0.7f, false, 0, 0, true, 0, 0, 0, 0, 0},
        {"random on real time: none", false, 0, true, 1, 2, true, 0, 0, 0, 0, 0},
        {"neither mode", false, 0, false, 0, 0, false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MRS_Manager* m = Make();
        // A row runs 60 frames, 1 s in all, so a move of 2 s is still in its first pass at the
        // end.
        SetMove(m, 2);
        Move& p = m->movementProps;
        p.fixMoveDelay = c.fix;
        p.fixMoveDelayValue = c.fixValue;
        p.randomMoveDelay = c.random;
        p.minMoveDelayValue = c.min;
        p.maxMoveDelayValue = c.max;
        p.ignoreTimeScale = c.ignoreTimeScale;
        Enable(m);
        // The count covers the whole engine, so the row before must have left none running; that
        // is why a row destroys its object and steps once more.
        EXPECT_EQ(w.engine.routineCount(), c.routinesAtOnce);
        w.Step();
        EXPECT_EQ(w.engine.routineCount(), c.afterOneFrame);
        w.Step(9);
        EXPECT_EQ(w.engine.routineCount(), c.afterTenFrames);
        w.Step(50);
        Tween* t = HandleOf(m, "move");
        ASSERT_NE(t, nullptr);
        EXPECT_GE(t->delay, c.delayLow);
        EXPECT_LE(t->delay, c.delayHigh);
        Destroy(&m->gameObject());
        w.Step();
    }
}

TEST_F(MrsManager, AFixedDelayIsWrittenOnce50MillisecondsAfterTheHandOver) {
    MRS_Manager* m = Make();
    SetMove(m, 0.5f);
    m->movementProps.fixMoveDelay = true;
    m->movementProps.fixMoveDelayValue = 0.25f;
    Enable(m);
    Tween* t = HandleOf(m, "move");
    ASSERT_NE(t, nullptr);
    // Two frames are 33 ms, short of the 50; the third reaches 50 ms and the delay appears.
    w.Step(2);
    EXPECT_EQ(t->delay, 0);
    w.Step();
    EXPECT_EQ(t->delay, 0.25f);
    // The motion rests 0.25 s at each turn: out by 0.5 s, back from 0.75 s.
    w.Step(27);
    // Frame 30, 0.5 s: the way out is done.
    EXPECT_NEAR(m->gameObject().localPosition.x, 100, 0.01);
    w.Step(12);
    // Frame 42, 0.7 s: still resting, as the way back begins at 0.75 s.
    EXPECT_NEAR(m->gameObject().localPosition.x, 100, 0.01);
    w.Step(18);
    // Frame 60, 1 s: 0.25 s into a way back of 0.5 s, so halfway.
    EXPECT_NEAR(m->gameObject().localPosition.x, 50, 0.01);
}

TEST_F(MrsManager, RandomDelaysAreDrawnAnewForEveryRepetitionWithinTheirBounds) {
    Random::InitState(7);
    MRS_Manager* m = Make();
    SetMove(m, 0.5f);
    m->movementProps.randomMoveDelay = true;
    m->movementProps.minMoveDelayValue = 1;
    m->movementProps.maxMoveDelayValue = 2;
    Enable(m);
    Tween* t = HandleOf(m, "move");
    ASSERT_NE(t, nullptr);
    struct Draw { long long frame; float value; };
    // The first delay is already in the tween on enabling, so it opens the list.
    std::vector<Draw> draws{{Time::frameCount(), t->delay}};
    for (int i = 0; i < 60 * 60; ++i) {
        w.Step();
        if (t->delay != draws.back().value) draws.push_back({Time::frameCount(), t->delay});
    }
    // The longest round takes 2.01 + 0.5 s and a frame, about 2.53 s, so 60 s hold at least 23 of
    // them; 15 leaves room.
    ASSERT_GE(draws.size(), 15u);
    for (size_t i = 0; i < draws.size(); ++i) {
        EXPECT_GE(draws[i].value, 1.0f);
        EXPECT_LE(draws[i].value, 2.01f);
        if (i == 0) continue;
        // The next draw comes one delay plus one motion time (and a frame) later.
        double gap = double(draws[i].frame - draws[i - 1].frame) / 60;
        // For a delay of 1.2 s the next draw is due after 1.2 + 0.5 + 0.017 = 1.717 s, about 103
        // frames. The slack of one and a half frames covers the rounding to whole frames.
        EXPECT_NEAR(gap, draws[i - 1].value + 0.5 + 1.0 / 60, 1.5 / 60) << "draw " << i;
    }
}

// The routine has to cope with a handle that is gone: it writes nothing and keeps waiting, so
// after 5 s it is still the one routine running.
TEST_F(MrsManager, WithoutAHandleTheRandomModeWaitsWithoutDrawing) {
    MRS_Manager* m = Make();
    SetMove(m, 0.1f);
    m->movementProps.loopType = Move::LoopType::none;  // ends at 0.1 s and leaves no handle
    m->movementProps.randomMoveDelay = true;
    m->movementProps.minMoveDelayValue = 0.2f;
    m->movementProps.maxMoveDelayValue = 0.3f;
    Enable(m);
    w.Step(60 * 5);
    EXPECT_EQ(m->moveTweenHandle(), nullptr);
    EXPECT_EQ(w.engine.routineCount(), 1u) << "the loop runs on, frame by frame";
    EXPECT_EQ(m->gameObject().localPosition.x, 100);
}

TEST_F(MrsManager, FromCurrentPositionRemembersTheFirstSpotAndWinsOverMoveFrom) {
    // backLocal is where the second start puts the object, in the space of a parent that has moved
    // to the origin. The world spot is 100 + 10 and 50 + 20, so it reads (110, 70) there; the
    // local spot stays (10, 20).
    struct Case { bool isLocal; Vector3 backLocal; };
    // The parent moves away between the two starts: a local spot follows it, a world spot does not.
    const Case cases[] = {{true, {10, 20, 0}}, {false, {110, 70, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isLocal ? "local" : "world");
        GameObject* parent = GameObject::Create("Parent");
        parent->localPosition = {100, 50, 0};
        MRS_Manager* m = Make("Mover", parent);
        GameObject& go = m->gameObject();
        go.localPosition = {10, 20, 0};
        SetMove(m, 0.5f);
        Move& p = m->movementProps;
        p.loopType = Move::LoopType::none;
        p.isLocal = c.isLocal;
        p.moveToPosition = {0, 0, 0};
        p.fromCurrentPosition = true;
        // Both starting modes are on; the far-off 999 would show at once if moveFrom won.
        p.moveFrom = true;
        p.moveFromPosition = {999, 999, 0};
        Enable(m);
        EXPECT_EQ(go.localPosition, Vector3(10, 20, 0)) << "the first start leaves it where it is";
        w.Step(40);
        // World 0 under a parent at 100 is local -100.
        EXPECT_NEAR(go.localPosition.x, c.isLocal ? 0 : -100, 0.01);
        go.SetActive(false);
        parent->localPosition = {0, 0, 0};
        go.SetActive(true);
        EXPECT_NEAR(go.localPosition.x, c.backLocal.x, 0.01) << "every later start jumps back";
        EXPECT_NEAR(go.localPosition.y, c.backLocal.y, 0.01);
        w.Step(40);
        EXPECT_NEAR(go.localPosition.x, 0, 0.01);
        Destroy(parent);
        w.Step();
    }
}

TEST_F(MrsManager, MoveFromJumpsToItsStartEveryTime) {
    MRS_Manager* m = Make();
    SetMove(m, 0.5f);
    m->movementProps.loopType = Move::LoopType::none;
    m->movementProps.moveFrom = true;
    m->movementProps.moveFromPosition = {-50, 0, 0};
    // Switching the object off at the end of a round lets the next Enable count as a new start.
    for (int round = 0; round < 2; ++round) {
        Enable(m);
        EXPECT_EQ(m->gameObject().position().x, -50);
        w.Step(40);
        EXPECT_EQ(m->gameObject().position().x, 100);
        m->gameObject().SetActive(false);
    }
}

TEST_F(MrsManager, HandlersPassTheirSettingsInOrderWithNamesTheFacilityKnows) {
    MRS_Manager* m = Make();
    const std::vector<std::string> common = {"x", "y", "z", "time", "islocal", "ignoretimescale", "easetype",
                                             "loopType"};
    EXPECT_EQ(Keys(m->MoveSettings()), common);
    EXPECT_EQ(Keys(m->ScaleSettings()), common);
    EXPECT_EQ(Keys(m->RotationSettings()), common) << "angle: no \"rotation\"";
    m->rotationProps.rotationType = Rot::RotationType::rotations;
    std::vector<std::string> withTurns = common;
    // The turn entry goes in after x, y and z, at index 3, and its value is one turn in degrees.
    withTurns.insert(withTurns.begin() + 3, "rotation");
    TweenArgs turns = m->RotationSettings();
    EXPECT_EQ(Keys(turns), withTurns);
    ASSERT_NE(turns.Find("rotation"), nullptr);
    ASSERT_NE(turns.Find("rotation")->number(), nullptr);
    EXPECT_EQ(*turns.Find("rotation")->number(), 360.0f);
    // A type outside the enum gives an empty set of settings, so there is nothing to start a tween
    // with.
    m->rotationProps.rotationType = Rot::RotationType(5);
    EXPECT_TRUE(m->RotationSettings().entries().empty());

    // Every ease and loop member travels by name and is understood.
    Enable(m);
    // While i runs through the eight eases, i % 3 goes round the three loop types; i = 7 pairs the
    // last ease with loop type 1.
    for (int i = 0; i < 8; ++i) {
        m->movementProps.easeType = Move::EaseType(i);
        m->movementProps.loopType = Move::LoopType(i % 3);
        m->movementProps.moveTime = 1;
        m->MovementHandler();
        Tween* t = m->moveTweenHandle();
        ASSERT_NE(t, nullptr);
        // EaseType and kAllEases must list the eases in the same order, since the index ties them
        // together.
        EXPECT_EQ(t->ease(), kAllEases[i]);
        EXPECT_EQ(int(t->loopType()), i % 3);
    }
    EXPECT_TRUE(w.log.entries.empty());
}

TEST_F(MrsManager, RotationsTurnFromWhereTheObjectIsAndAnglesGoToTheirTarget) {
    struct Case { Rot::RotationType type; Vector3 angle; float endZ; bool starts; };
    // With angle the value is a target: from 10 to 90. With rotations it counts full turns on top
    // of the present angle: 10 + 360 = 370, and -2 turns give 10 - 720 = -710, not folded into 0
    // to 360. An unknown type starts nothing and leaves the 10.
    const Case cases[] = {
        {Rot::RotationType::angle, {0, 0, 90}, 90, true},
        {Rot::RotationType::rotations, {0, 0, 1}, 370, true},
        {Rot::RotationType::rotations, {0, 0, -2}, 10 - 720, true},
        {Rot::RotationType(9), {0, 0, 90}, 10, false},
    };
    for (const Case& c : cases) {
        MRS_Manager* m = Make();
        m->gameObject().localEulerAngles = {0, 0, 10};
        m->isOnEnable = true;
        m->rotationProps.rotateNow = Rot::RotateNow::yes;
        m->rotationProps.rotationType = c.type;
        m->rotationProps.rotationAngle = c.angle;
        m->rotationProps.rotationTime = 0.5f;
        Enable(m);
        EXPECT_EQ(HandleOf(m, "rotate") != nullptr, c.starts);
        w.Step(31);
        EXPECT_NEAR(m->gameObject().localEulerAngles.z, c.endZ, 0.01);
        Destroy(&m->gameObject());
        w.Step();
    }
}

TEST_F(MrsManager, FromToResetsTheScaleOnEveryHandOver) {
    for (bool fromTo : {true, false}) {
        SCOPED_TRACE(fromTo ? "fromTo" : "no fromTo");
        MRS_Manager* m = Make();
        GameObject& go = m->gameObject();
        m->isOnEnable = true;
        Scl& s = m->scaleProps;
        s.scaleNow = Scl::ScaleNow::yes;
        s.fromTo = fromTo;
        s.scaleFrom = {0.5f, 0.5f, 0.5f};
        s.scaleTo = {2, 2, 2};
        s.scaleTime = 0.25f;
        Enable(m);
        // Checked before a frame has run: fromTo sets the starting scale at the hand-over itself.
        EXPECT_EQ(go.localScale.x, fromTo ? 0.5f : 1.0f);
        w.Step(20);
        EXPECT_EQ(go.localScale.x, 2);
        m->ScaleHandler();  // as a scene control would
        // Without fromTo the second hand-over starts from the 2 already reached, so nothing jumps.
        EXPECT_EQ(go.localScale.x, fromTo ? 0.5f : 2.0f);
        w.Step(20);
        EXPECT_EQ(go.localScale.x, 2);
        Destroy(&go);
        w.Step();
    }
}

TEST_F(MrsManager, StartsOnceAtStartOrOnEveryEnabling) {
    MRS_Manager* once = Make("Once");
    SetMove(once);
    // Overrides what SetMove switched on, so this driver begins in Start, not on enabling.
    once->isOnEnable = false;
    once->rotationProps.rotateNow = Rot::RotateNow::yes;
    once->rotationProps.rotationAngle = {0, 0, 45};
    once->rotationProps.rotationTime = 1;
    once->scaleProps.scaleNow = Scl::ScaleNow::yes;
    once->scaleProps.scaleTo = {2, 2, 2};
    once->scaleProps.scaleTime = 1;
    MRS_Manager* each = Make("Each");
    SetMove(each);
    Enable(once);
    Enable(each);
    EXPECT_TRUE(Tween::HandlesOn(once->gameObject()).empty()) << "waits for Start";
    Tween* eachFirst = HandleOf(each, "move");
    ASSERT_NE(eachFirst, nullptr);
    w.Step();
    // Start found every handle by its kind.
    EXPECT_EQ(once->moveTweenHandle(), HandleOf(once, "move"));
    EXPECT_EQ(once->rotateTweenHandle(), HandleOf(once, "rotate"));
    EXPECT_EQ(once->scaleTweenHandle(), HandleOf(once, "scale"));
    EXPECT_NE(once->moveTweenHandle(), nullptr);
    Tween* onceFirst = once->moveTweenHandle();

    // Off and on again: the driver that begins in Start keeps its tween, the other replaces it and
    // must hold the new handle.
    for (MRS_Manager* m : {once, each}) {
        m->gameObject().SetActive(false);
        m->gameObject().SetActive(true);
    }
    EXPECT_EQ(HandleOf(once, "move"), onceFirst) << "no new start on re-enabling";
    EXPECT_NE(HandleOf(each, "move"), eachFirst);
    EXPECT_EQ(each->moveTweenHandle(), HandleOf(each, "move"));
}

TEST_F(MrsManager, AMotionStartedAfterItsStartDelayStillGetsItsRepeatDelay) {
    MRS_Manager* m = Make();
    SetMove(m);
    m->movementProps.startDelay = true;
    m->movementProps.startMoveDelay = 0.5f;
    m->movementProps.fixMoveDelay = true;
    m->movementProps.fixMoveDelayValue = 0.7f;
    Enable(m);
    // 30 frames for the start delay and 3 for the 50 ms before the fixed delay is written.
    w.Step(30 + 3);
    Tween* t = HandleOf(m, "move");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->delay, 0.7f);
    EXPECT_EQ(m->moveTweenHandle(), t);

    // Again after re-enabling: the new motion gets it, not the one it replaced.
    m->gameObject().SetActive(false);
    m->gameObject().SetActive(true);
    // A routine still holding the first handle would write to the old tween and leave the delay of
    // the new one unset.
    w.Step(33);
    Tween* second = HandleOf(m, "move");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, t);
    EXPECT_EQ(second->delay, 0.7f);
}

TEST_F(MrsManager, EditingHooksKeepAtMostOneDelayModeOn) {
    Move mp;
    Rot rp;
    Scl sp;
    // Both modes on is the state to be resolved, and the hook that is called decides the winner:
    // OnFixChange switches random off, OnRandomChange switches fixed off.
    mp.fixMoveDelay = mp.randomMoveDelay = true;
    rp.fixRotationDelay = rp.randomRotationDelay = true;
    sp.fixScaleDelay = sp.randomScaleDelay = true;
    mp.OnFixChange();
    rp.OnFixChange();
    sp.OnFixChange();
    EXPECT_TRUE(mp.fixMoveDelay && !mp.randomMoveDelay);
    EXPECT_TRUE(rp.fixRotationDelay && !rp.randomRotationDelay);
    EXPECT_TRUE(sp.fixScaleDelay && !sp.randomScaleDelay);
    // The fixed modes are still on from the calls above, so both are on again.
    mp.randomMoveDelay = rp.randomRotationDelay = sp.randomScaleDelay = true;
    mp.OnRandomChange();
    rp.OnRandomChange();
    sp.OnRandomChange();
    EXPECT_TRUE(!mp.fixMoveDelay && mp.randomMoveDelay);
    EXPECT_TRUE(!rp.fixRotationDelay && rp.randomRotationDelay);
    EXPECT_TRUE(!sp.fixScaleDelay && sp.randomScaleDelay);
}
