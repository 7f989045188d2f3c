/*
 * Drives EasyFramerateCounter with frames of known length and reads back the text it writes into
 * its label. That text has up to three parts: the device lines, the quality and display lines, and
 * the rate. The rate comes from a smoothed frame time, so tests that need a settled number run
 * many frames first. Device answers and the time scale outlive a single step, so tests that change
 * them put them back.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "diagnostics/EasyFramerateCounter.h"
#include "platform/core/Time.h"
#include "platform/scene/UI.h"
#include "platform/services/DeviceInfo.h"
#include "scenes/DiagnosticsParts.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

class CounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.EmptyScene();
        auto* go = GameObject::Create("Counter");
        label = go->AddComponent<Text>();
        counter = go->AddComponent<EasyFramerateCounter>();
        // The label is set before the first Step, so it is in place when the counter first
        // updates.
        counter->FramerateCounterText = label;
    }
    // Frames of a fixed length on the game clock.
    void Run(double frameSeconds, int frames) {
        for (int i = 0; i < frames; ++i) w.engine.Step(frameSeconds);
    }
    std::string RatePart() const {
        auto at = label->text.rfind("FPS: ");
        return at == std::string::npos ? "" : label->text.substr(at);
    }
    HeadlessWorld w;
    Text* label = nullptr;
    EasyFramerateCounter* counter = nullptr;
};

TEST_F(CounterTest, TheRateSettlesAndIsColouredByHowGoodItIs) {
    struct Case { double fps; const char* shown; };
    for (const Case& c : {Case{60, "FPS: <color=#37e801>60</color>"}, Case{45, "FPS: <color=#37e801>45</color>"},
                          Case{30, "FPS: <color=#e8da01>30</color>"}, Case{25, "FPS: <color=#e8da01>25</color>"},
                          Case{20, "FPS: <color=#e80101>20</color>"}}) {
        // Starts the smoothing anew, so a case does not depend on the rate before it.
        counter->deltaTime = 0;
        // A frame a little shorter than 1/fps, so the settled value cuts down to fps exactly.
        Run(1.0 / c.fps * 0.9999, 400);
        EXPECT_EQ(RatePart(), c.shown) << c.fps;
    }
}

// The smoothed time climbs from near 0: one frame of 1/60 s takes it about a tenth of the way, to
// 1/600 s, which reads as 600. Ten more frames bring the reading down, but not yet to 60.
TEST_F(CounterTest, TheFirstFramesShowAboutTenTimesTheTrueRate) {
    Run(1.0 / 60.0, 1);
    // Cuts off the opening colour tag by its length; stoi then stops at the '<' behind the digits.
    int first = std::stoi(RatePart().substr(std::string("FPS: <color=#37e801>").size()));
    EXPECT_GE(first, 590);
    EXPECT_LE(first, 600);
    Run(1.0 / 60.0, 10);
    int later = std::stoi(RatePart().substr(std::string("FPS: <color=#37e801>").size()));
    EXPECT_LT(later, first);
    EXPECT_GT(later, 60);
}

TEST_F(CounterTest, WhichPartsAreShown) {
    Run(1.0 / 60.0, 1);
    // rfind with start 0 can match at the very beginning alone, so a result of 0 means the text
    // starts with this.
    EXPECT_EQ(label->text.rfind(counter->pcSpecs + "\n\n" + counter->qualitySettings + "\n\nFPS: ", 0), 0u);
    counter->PcSpecs = false;
    Run(1.0 / 60.0, 1);
    // Hiding the device lines leaves the line breaks that followed them; hiding the quality part
    // as well takes away the breaks too.
    EXPECT_EQ(label->text.rfind("\n\n" + counter->qualitySettings + "\n\nFPS: ", 0), 0u);
    counter->QualitySpecs = false;
    Run(1.0 / 60.0, 1);
    EXPECT_EQ(label->text.rfind("FPS: ", 0), 0u);
}

TEST_F(CounterTest, TheDeviceLinesAreTheDevicesOwnAnswers) {
    Run(1.0 / 60.0, 1);
    EXPECT_EQ(counter->pcSpecs, "CPU: " + DeviceInfo::processorType() + " " +
                                    std::to_string(DeviceInfo::processorCount()) + " cores \nRAM: " +
                                    std::to_string(DeviceInfo::systemMemoryMB()) + " MB\nGPU: none (headless)") << "what the device does not say is left out";
    EXPECT_GT(DeviceInfo::processorCount(), 0);
    EXPECT_GT(DeviceInfo::systemMemoryMB(), 0);
    EXPECT_FALSE(DeviceInfo::processorType().empty());
    EXPECT_EQ(counter->qualitySettings, "Quality Settings: Headless\nDisplay: 1280 x 720 @ 60 Hz");
}

TEST_F(CounterTest, TheKeyHidesAndShowsWithFreshDeviceLines) {
    Run(1.0 / 60.0, 2);
    w.engine.QueueKeyUp("f3");
    Run(1.0 / 60.0, 1);
    EXPECT_FALSE(counter->visible);
    EXPECT_EQ(label->text, "");
    // The smoothing must stand still while hidden, so its value is kept for the comparison five
    // frames later.
    float kept = counter->deltaTime;
    Run(1.0 / 60.0, 5);
    EXPECT_EQ(label->text, "") << "no updates while hidden";
    EXPECT_EQ(counter->deltaTime, kept);

    DeviceInfo::SetGraphics("Test GPU", 512, DeviceInfo::kAccelerated, {800, 600, 75});
    w.engine.QueueKeyUp("f3");
    Run(1.0 / 60.0, 1);
    EXPECT_TRUE(counter->visible);
    EXPECT_NE(label->text.find("GPU: Test GPU VRAM: 512 MB"), std::string::npos);
    EXPECT_NE(label->text.find("Quality Settings: Graphics card\nDisplay: 800 x 600 @ 75 Hz"), std::string::npos);
    // A rate the screen does not report is left out.
    DeviceInfo::SetDisplay({1920, 1080, 0});
    // Hidden and shown again, because the device lines are made anew when the counter comes back.
    w.engine.QueueKeyUp("f3");
    Run(1.0 / 60.0, 1);
    w.engine.QueueKeyUp("f3");
    Run(1.0 / 60.0, 1);
    EXPECT_NE(label->text.find("Display: 1920 x 1080\n"), std::string::npos) << label->text;
    EXPECT_EQ(label->text.find("@"), std::string::npos);
    DeviceInfo::ClearGraphics();
}

TEST_F(CounterTest, APausedClockShowsADefinedCeilingNotAnUndefinedNumber) {
    Run(1.0 / 60.0, 100);
    Time::SetTimeScale(0);
    Run(1.0 / 60.0, 2000);  // decays until it sticks at a denormal or at 0
    // 1e-38 lies below the smallest normal float, about 1.18e-38.
    EXPECT_LT(counter->deltaTime, 1e-38f);
    EXPECT_EQ(RatePart(), "FPS: <color=#37e801>9999</color>");
    Time::SetTimeScale(1);
    // The result is cut, not rounded, and capped: 3 s gives 0.33 and shows 0, while 0.0001 s gives
    // 10000 and shows 9999. Zero, negative and NaN times have no usable rate and show 9999 as
    // well.
    struct Case { float t; int fps; };
    for (const Case& c : {Case{0, 9999}, Case{-1, 9999}, Case{std::numeric_limits<float>::denorm_min(), 9999},
                          Case{std::numeric_limits<float>::quiet_NaN(), 9999}, Case{1e-4f, 9999}, Case{0.5f, 2},
                          Case{0.02f, 50}, Case{0.04f, 25}, Case{3, 0}})
        EXPECT_EQ(EasyFramerateCounter::FramesPerSecond(c.t), c.fps) << c.t;
}

TEST(CounterPlacement, OneKeptAliveCounterHiddenByDefault) {
    HeadlessWorld w;
    w.engine.assetsFolder = PIZZA_SOURCE_DIR "/assets";
    w.engine.RegisterScene("A", [] {});
    w.engine.RegisterScene("B", [] {});
    parts::PlaceFramerateCounter();  // no scene yet: it waits for one
    w.Load("A");
    w.Step();
    parts::PlaceFramerateCounter();  // a second call adds nothing
    ASSERT_EQ(w.engine.FindObjectsOfType<EasyFramerateCounter>(true).size(), 1u);
    auto* counter = w.engine.FindObjectOfType<EasyFramerateCounter>(true);
    EXPECT_FALSE(counter->visible);
    EXPECT_EQ(counter->keyCode, "f3");
    w.Load("B");
    w.Step();
    EXPECT_EQ(w.engine.FindObjectOfType<EasyFramerateCounter>(true), counter) << "the same counter in the next scene";
    // Hidden since it was placed, the counter has to come up on the first key press and write its
    // text.
    w.engine.QueueKeyUp("f3");
    w.Step(2);
    EXPECT_NE(counter->FramerateCounterText->text.find("FPS: "), std::string::npos);
}

}  // namespace
