/*
 * Checks how the settings given to a Tween call are read: letter case, defaults, wrong kinds and
 * missing objects. Most checks look at the returned handle straight after the call, since the
 * settings are already worked out by then; only the zero-time test needs a frame to see movement.
 * Bad input still gives a usable motion, with the default or a clamped value in place of the bad
 * one and a warning in the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/Tween.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

struct TweenSettings : ::testing::Test {
    HeadlessWorld w;
    GameObject* box = nullptr;
    void SetUp() override {
        w.EmptyScene();
        box = GameObject::Create("Box");
    }
    // Counts warnings alone, so that lines of other levels do not disturb the checks.
    int Warnings() const {
        int n = 0;
        for (const auto& e : w.log.entries) n += e.level == LogLevel::Warning ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(TweenSettings, KeysAndNamesAreUnderstoodInAnyLetterCase) {
    Tween* t = Tween::MoveTo(box, {{"X", 10}, {"Y", 20}, {"z", 30}, {"TIME", 0.5}, {"EaseType", "EASEOUTBACK"},
                                   {"LOOPTYPE", "pingpong"}, {"IsLocal", true}, {"IgnoreTimeScale", true}});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->to(), Vector3(10, 20, 30));
    EXPECT_EQ(t->time(), 0.5f);
    EXPECT_EQ(t->ease(), EaseType::easeOutBack);
    EXPECT_EQ(t->loopType(), Tween::Loop::pingPong);
    EXPECT_TRUE(t->isLocal());
    EXPECT_TRUE(t->ignoreTimeScale());
    EXPECT_EQ(Warnings(), 0);

    // "easetype" and "easeType" are one key: the later value counts.
    Tween* u = Tween::ScaleTo(box, {{"easetype", "linear"}, {"easeType", EaseType::spring}});
    // An ease may be given by name or as the enum value; both forms land in the same setting.
    EXPECT_EQ(u->ease(), EaseType::spring);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(TweenSettings, MissingKeysTakeTheirDefaults) {
    box->localPosition = {1, 2, 3};
    Tween* t = Tween::MoveTo(box, {});
    EXPECT_EQ(t->from(), Vector3(1, 2, 3));
    // An axis that is not given takes its target from the start, so this motion runs its full
    // second without moving the box.
    EXPECT_EQ(t->to(), Vector3(1, 2, 3)) << "no axis: every axis stays";
    EXPECT_EQ(t->time(), 1.0f);
    EXPECT_EQ(t->ease(), EaseType::linear);
    EXPECT_EQ(t->loopType(), Tween::Loop::none);
    EXPECT_FALSE(t->isLocal());
    EXPECT_FALSE(t->ignoreTimeScale());
    EXPECT_EQ(t->delay, 0);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(TweenSettings, BadInputGivesItsDefinedResultAndOneWarning) {
    struct Case {
        const char* what;
        TweenArgs args;
        int warnings;
        const char* logged;
        EaseType ease;
        Tween::Loop loop;
        float time;
    };
    // Negative time is held at 0 and warned about, while a written 0 is accepted quietly. A number
    // is no switch: 1 for "islocal" is refused and not read as true.
    const Case cases[] = {
        {"unknown ease", {{"easetype", "wobbly"}}, 1, "unknown ease 'wobbly', using linear", EaseType::linear,
         Tween::Loop::none, 1},
        {"unknown loop", {{"looptype", "forever"}}, 1, "unknown loop 'forever', not looping", EaseType::linear,
         Tween::Loop::none, 1},
        {"ease of the wrong kind", {{"easetype", 3}}, 1, "not an ease name", EaseType::linear, Tween::Loop::none, 1},
        {"loop of the wrong kind", {{"looptype", true}}, 1, "not a loop name", EaseType::linear, Tween::Loop::none, 1},
        {"time of the wrong kind", {{"time", "soon"}}, 1, "\"time\" is not a number", EaseType::linear,
         Tween::Loop::none, 1},
        {"negative time", {{"time", -2}}, 1, "negative time", EaseType::linear, Tween::Loop::none, 0},
        {"zero time", {{"time", 0}}, 0, "", EaseType::linear, Tween::Loop::none, 0},
        {"unknown key", {{"speed", 3}}, 1, "unknown setting 'speed' ignored", EaseType::linear, Tween::Loop::none, 1},
        {"switch of the wrong kind", {{"islocal", 1}}, 1, "\"islocal\" is not a switch", EaseType::linear,
         Tween::Loop::none, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is shared by all the cases; without this, the warnings of earlier ones would be
        // counted again.
        w.log.entries.clear();
        GameObject* go = GameObject::Create("Bad");
        Tween* t = Tween::MoveTo(go, c.args);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(Warnings(), c.warnings);
        if (c.warnings) {
            EXPECT_TRUE(w.log.Contains(c.logged)) << (w.log.entries.empty() ? "" : w.log.entries[0].text);
            // The line names the object, so a bad setting can be traced to its owner in a full
            // scene.
            EXPECT_TRUE(w.log.Contains("Tween on 'Bad'"));
        }
        EXPECT_EQ(t->ease(), c.ease);
        EXPECT_EQ(t->loopType(), c.loop);
        EXPECT_EQ(t->time(), c.time);
        Destroy(go);
        w.Step();
    }
}

TEST_F(TweenSettings, ZeroOrNegativeTimeJumpsToTheTargetAtTheNextAdvance) {
    for (float time : {0.0f, -1.0f}) {
        SCOPED_TRACE(time);
        box->localPosition = {0, 0, 0};
        // "loop" is asked for on purpose: runs of no length would repeat without end within one
        // advance, so the motion has to finish after its jump.
        Tween::MoveTo(box, {{"x", 40}, {"time", time}, {"looptype", "loop"}});
        EXPECT_EQ(box->localPosition.x, 0) << "nothing moves at the hand-over";
        w.Step();
        EXPECT_EQ(box->localPosition.x, 40);
        EXPECT_TRUE(Tween::HandlesOn(*box).empty()) << "a zero-length motion cannot repeat";
    }
}

TEST_F(TweenSettings, NoObjectGivesNoHandleAndAWarning) {
    EXPECT_EQ(Tween::MoveTo(nullptr, {{"x", 1}}), nullptr);
    EXPECT_EQ(Tween::RotateTo(nullptr, {{"x", 1}}), nullptr);
    EXPECT_EQ(Tween::ScaleTo(nullptr, {{"x", 1}}), nullptr);
    // Each of the three calls leaves its own line; the check covers the part of the text they
    // share.
    EXPECT_EQ(w.log.Count("Tween: no object to"), 3);
}

TEST_F(TweenSettings, LoopNamesRoundTrip) {
    for (Tween::Loop l : {Tween::Loop::none, Tween::Loop::loop, Tween::Loop::pingPong}) {
        Tween::Loop found = Tween::Loop::none;
        ASSERT_TRUE(Tween::LoopFromName(Tween::LoopName(l), found));
        EXPECT_EQ(found, l);
    }
    // Starts from a value other than none, so a failed lookup that wrote a default into it would
    // be noticed. On failure the caller's value stays as it was.
    Tween::Loop found = Tween::Loop::loop;
    EXPECT_FALSE(Tween::LoopFromName("ping-pong", found));
    EXPECT_EQ(found, Tween::Loop::loop);
}
