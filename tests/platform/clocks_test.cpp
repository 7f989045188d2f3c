/*
 * Checks how a frame's real length becomes game time and real time, and how the class-wide calls
 * reach the engine. The first two tests drive a bare Clocks through Advance, which applies the
 * scale in force at that moment. The last one creates an Engine first, because the static calls
 * act on the current engine, and compares what they set with what the engine reports.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Clocks.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/scene/Audio.h"
#include "platform/scene/Camera.h"
#include "platform/services/System.h"

using namespace pz;

namespace {

struct AdvanceCase {
    const char* name;
    float timeScale;
    double realSeconds;
    float unscaledDelta, delta;
};

// One frame from a fresh clock; the totals are the frame's own lengths.
const AdvanceCase kAdvance[] = {
    {"a sixtieth of a second", 1, 1.0 / 60.0, float(1.0 / 60.0), float(1.0 / 60.0)},
    {"scale two runs game time at double speed", 2, 0.25, 0.25f, 0.5f},
    {"scale zero stops game time, not real time", 0, 0.1, 0.1f, 0},
    {"a stall is one step of the cap", 1, 5.0, 1.0f / 3.0f, 1.0f / 3.0f},
    {"a negative length counts as nothing", 1, -0.5, 0, 0},
};

TEST(ClocksTest, OneFrameMovesEachClockByItsShare) {
    for (const auto& c : kAdvance) {
        SCOPED_TRACE(c.name);
        Clocks clocks;
        clocks.timeScale = c.timeScale;
        clocks.Advance(c.realSeconds);
        EXPECT_EQ(clocks.frameCount, 1);
        EXPECT_EQ(clocks.unscaledDeltaTime, c.unscaledDelta);
        EXPECT_EQ(clocks.deltaTime, c.delta);
        // The total adds up the float step, not the double passed in; for 1/60 the two differ
        // slightly, hence the cast in the expected value.
        EXPECT_EQ(clocks.unscaledTime, double(c.unscaledDelta));
        EXPECT_EQ(clocks.time, double(c.delta));
    }
}

TEST(ClocksTest, GameTimeAddsUpOnlyWhileTheScaleLetsIt) {
    Clocks clocks;
    // The lengths are powers of two, so the sums are exact: game time is 0.25 + 0.0625, real time
    // also has the held 0.125. The held frame still counts as a frame.
    clocks.Advance(0.25);
    clocks.timeScale = 0;
    clocks.Advance(0.125);
    clocks.timeScale = 1;
    clocks.Advance(0.0625);
    EXPECT_EQ(clocks.time, 0.3125);
    EXPECT_EQ(clocks.unscaledTime, 0.4375);
    EXPECT_EQ(clocks.frameCount, 3);
}

// The class-wide calls are the one way to set the engine's values, so their
// ranges hold; the engine reads the same values for the front ends.
TEST(ClocksTest, TheClassWideCallsSetTheEnginesValuesWithinTheirRanges) {
    Engine engine;
    Time::SetTimeScale(0.5f);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    Time::SetTimeScale(-3);  // a negative scale holds game time
    EXPECT_EQ(engine.clocks().timeScale, 0);
    // Back to 1 after the clamp to 0, or the step below would leave game time at zero. Its 0.25 is
    // under the cap of a third of a second.
    Time::SetTimeScale(1);
    engine.Step(0.25);
    EXPECT_EQ(Time::deltaTime(), 0.25f);
    EXPECT_EQ(Time::time(), 0.25);
    EXPECT_EQ(Time::frameCount(), engine.clocks().frameCount);

    AudioListener::SetVolume(2);
    EXPECT_EQ(engine.audioVolume(), 1.0f);
    AudioListener::SetVolume(-1);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    AudioListener::SetPause(true);
    EXPECT_TRUE(engine.audioPaused());
    Screen::SetSleepTimeout(Screen::NeverSleep);
    EXPECT_EQ(engine.sleepTimeout(), Screen::NeverSleep);
    EXPECT_TRUE(engine.recordingSystem().neverSleep);
    EXPECT_FALSE(engine.quitRequested());
    Application::Quit();
    EXPECT_TRUE(engine.quitRequested());
    // The request sets the engine's flag and also reaches the system service, exactly once.
    EXPECT_EQ(engine.recordingSystem().quitCalls, 1);
}

}  // namespace
