/*
 * Checks a scale pulse that shrinks an object to nine tenths of its starting scale, grows it back
 * and can then rest. The fixture gives each test a fresh Button with the component; tests step
 * whole frames, wait for a state with FramesUntil, then read the scale or the frame count. A scale
 * set after the component is added but before the first step still counts as the starting one.
 */
#include <gtest/gtest.h>

#include "effects/ScalePingPong.h"
#include "platform/core/Time.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

struct PulseTest : ::testing::Test {
    HeadlessWorld w;
    GameObject* go = nullptr;
    ScalePingPong* pulse = nullptr;
    void SetUp() override {
        w.EmptyScene();
        go = GameObject::Create("Button");
        pulse = go->AddComponent<ScalePingPong>();
    }
    // Frames until `done` holds, at most `limit`.
    template <class F> int FramesUntil(F done, int limit = 1000) {
        // The step comes before the check, so 1 means the condition held after one frame, and a
        // condition that is already true still costs a frame. A limit reached without success
        // gives -1.
        for (int f = 1; f <= limit; ++f) {
            w.Step();
            if (done()) return f;
        }
        return -1;
    }
};

TEST_F(PulseTest, EachHalfTakesAboutPointThreeFiveSecondsAtTheDefaultSpeed) {
    // 0.1 * sqrt(3) / 0.5 = 0.3464 s: 21 frames at 60 a second.
    int shrink = FramesUntil([&] { return pulse->growing(); });
    EXPECT_EQ(shrink, 21);
    EXPECT_FLOAT_EQ(go->localScale.x, 0.9f);
    int grow = FramesUntil([&] { return !pulse->growing(); });
    EXPECT_EQ(grow, 21);
    EXPECT_EQ(go->localScale, Vector3::one());
}

TEST_F(PulseTest, ShrinksToNinetyPercentOfTheScaleItStartedWith) {
    go->localScale = {2, 1, 1};
    w.Step();
    EXPECT_EQ(pulse->targetScale(), Vector3(1.8f, 0.9f, 0.9f));
    FramesUntil([&] { return pulse->growing(); });
    EXPECT_EQ(go->localScale, Vector3(1.8f, 0.9f, 0.9f));
}

TEST_F(PulseTest, RestsInRealTimeAfterEachPulseWhenAskedTo) {
    pulse->canWait = true;
    pulse->waitTime = 1;
    FramesUntil([&] { return pulse->resting(); });
    EXPECT_EQ(go->localScale, Vector3::one());
    // The rest ends on the real clock even with the game stopped.
    Time::SetTimeScale(0);
    // A waitTime of 1 is 60 frames at 60 a second, and they are counted here with the time scale
    // at 0.
    int rest = FramesUntil([&] { return !pulse->resting(); });
    EXPECT_NEAR(rest, 60, 2);
    Vector3 at = go->localScale;
    w.Step(30);
    EXPECT_EQ(go->localScale, at);  // no game time, no scaling
    Time::SetTimeScale(1);
    w.Step();
    EXPECT_LT(go->localScale.x, 1.0f);
    // And the next pulse rests again.
    EXPECT_TRUE(FramesUntil([&] { return pulse->resting(); }) > 0);
}

TEST_F(PulseTest, DisablingFreezesTheScaleAndEnablingResumesFromThere) {
    w.Step(10);
    pulse->SetEnabled(false);
    Vector3 at = go->localScale;
    w.Step(10);
    EXPECT_EQ(go->localScale, at);
    pulse->SetEnabled(true);
    w.Step();
    EXPECT_LT(go->localScale.x, at.x);
    EXPECT_EQ(pulse->initialScale(), Vector3::one());
}

}  // namespace
