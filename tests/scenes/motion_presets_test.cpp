/*
 * Runs the motion presets (pulse, float, pop-in and spin) frame by frame in a headless world and
 * records the extremes of scale, position or angle they reach. A preset is added to an inactive
 * object and starts when that object is activated, so switching it off and on is how a restart is
 * tested. The last test plays the demo scene and notes the frame on which each object appears.
 * Frame counts are written for sixty frames to the second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/MRS_Manager.h"
#include "effects/UIAnimationsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/scene/Tween.h"
#include "platform/scene/UI.h"
#include "scenes/MotionDemoScene.h"
#include "scenes/MotionPresets.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

struct MotionPresets : ::testing::Test {
    HeadlessWorld w;
    void SetUp() override { w.EmptyScene(); }
    // An inactive object, so a preset is set up before it starts, as in a scene build.
    static GameObject* Held(const std::string& name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->SetActive(false);
        return go;
    }
};

}  // namespace

TEST_F(MotionPresets, APulseBreathesGentlyAndStartsFullSizeOnEveryEnabling) {
    struct Case { float depth; float lowest; };
    // The depth is taken off the full size but stops at 0.15, and a negative one counts as none:
    // 0.08 gives 0.92, 0.5 gives 0.85 and not 0.5, -1 gives 1.
    const Case cases[] = {{0.08f, 0.92f}, {0.5f, 0.85f}, {-1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        GameObject* button = Held("Button");
        // A starting size other than 1 shows that the pulse scales what it finds: a depth of 0.08
        // must bottom out at 1.84, not 0.92.
        button->localScale = {2, 2, 1};
        ASSERT_NE(motion::AddPulse(button, c.depth, 0.5f), nullptr);
        button->SetActive(true);
        float lo = 10, hi = 0;
        for (int f = 0; f < 180; ++f) {
            w.Step();
            lo = std::min(lo, button->localScale.x);
            hi = std::max(hi, button->localScale.x);
            EXPECT_EQ(button->localScale.x, button->localScale.y);
        }
        EXPECT_NEAR(lo, 2 * c.lowest, 1e-3);
        EXPECT_NEAR(hi, 2, 1e-3) << "never grows past its size";
        // No frame passes between enabling and the check, so the enabling itself has to put the
        // size back.
        button->SetActive(false);
        button->SetActive(true);
        EXPECT_EQ(button->localScale.x, 2) << "breathes again from the full size";
        Destroy(button);
        w.Step();
    }
}

TEST_F(MotionPresets, AFloatDriftsWithinItsReachAndComesBackToItsSpot) {
    // A fixed seed makes any random choice in the drift the same on every run.
    Random::InitState(3);
    GameObject* cloud = Held("Cloud");
    cloud->localPosition = {-400, 200, 0};
    motion::AddFloat(cloud, {60, -20, 0}, 1);
    cloud->SetActive(true);
    // Both start outside the expected range, which runs from -400 to -400 + 60 = -340, so the
    // measured positions replace them.
    float lo = 0, hi = -1000;
    int resting = 0;
    float last = cloud->localPosition.x;
    for (int f = 0; f < 60 * 12; ++f) {
        w.Step();
        float x = cloud->localPosition.x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        // Exact equality counts the frames in which the cloud did not move at all; more than 60 of
        // the 720 means over a second of rest.
        resting += x == last ? 1 : 0;
        last = x;
    }
    EXPECT_NEAR(lo, -400, 0.5);
    EXPECT_NEAR(hi, -340, 0.5);
    EXPECT_GT(resting, 60) << "it rests at each end";
    cloud->SetActive(false);
    cloud->SetActive(true);
    EXPECT_EQ(cloud->localPosition, Vector3(-400, 200, 0));
}

TEST_F(MotionPresets, PopInShowsItemsQuicklyWithASmallOvershoot) {
    GameObject* panel = Held("Panel");
    std::vector<GameObject*> items;
    for (int i = 0; i < 4; ++i) items.push_back(GameObject::Create("Item" + std::to_string(i), panel));
    GameObject* play = GameObject::Create("Play", panel);
    ASSERT_NE(motion::AddPopIn(panel, items, {play}), nullptr);
    panel->SetActive(true);
    float peak = 0;
    int playShown = -1;
    for (int f = 1; f <= 60; ++f) {
        w.Step();
        // One peak for all four items, so the bounds below mean that at least one passes 1.05 and
        // none reaches 1.12.
        for (GameObject* it : items) peak = std::max(peak, it->localScale.x);
        if (playShown < 0 && play->activeSelf()) playShown = f;
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(peak, 1.12f) << "a small overshoot";
    EXPECT_LE(playShown, 30) << "the button waits half a second at most";
    for (GameObject* it : items) EXPECT_EQ(it->localScale, Vector3::one());
    EXPECT_EQ(play->localScale, Vector3::one()) << "the button itself does not grow";
}

TEST_F(MotionPresets, ASpinTurnsSteadilyWithoutPilingUpAngles) {
    GameObject* sun = Held("Sun");
    // Two seconds a turn: 30 frames are half a second, a quarter turn, and clockwise is negative,
    // hence -90.
    motion::AddSpin(sun, 2);
    sun->SetActive(true);
    w.Step(30);
    EXPECT_NEAR(sun->localEulerAngles.z, -90, 0.1) << "a quarter turn, clockwise";
    // Twenty more seconds are ten more turns. Added up they would come to 3600 degrees, so the
    // bound of 360.5 shows that the angle starts over, and the single handle that the turns do not
    // stack tweens.
    w.Step(60 * 20);
    EXPECT_LE(std::abs(sun->localEulerAngles.z), 360.5f);
    EXPECT_EQ(Tween::HandlesOn(*sun).size(), 1u);
}

TEST_F(MotionPresets, NoObjectGivesNullAndAWarning) {
    EXPECT_EQ(motion::AddPulse(nullptr), nullptr);
    EXPECT_EQ(motion::AddFloat(nullptr), nullptr);
    EXPECT_EQ(motion::AddPopIn(nullptr, {}), nullptr);
    EXPECT_EQ(motion::AddSpin(nullptr), nullptr);
    // One warning for each of the four calls above.
    EXPECT_EQ(w.log.Count("no object to move"), 4);
}

TEST(MotionDemo, ItemsAppearInTurnThenTheBannerAndTheBreathingReplayButton) {
    HeadlessWorld w;
    RegisterMotionDemoScene(w.engine);
    w.Load("MotionDemo");
    const char* paths[] = {"Canvas/Item0", "Canvas/Item1", "Canvas/Item2", "Canvas/Banner", "Canvas/Replay"};
    std::vector<int> shown(5, -1);
    for (int f = 0; f <= 60; ++f) {
        // Frame 0 is looked at before any step, so an object that is already there on loading gets
        // 0 and -1 stays for one not yet seen.
        if (f > 0) w.Step();
        for (int i = 0; i < 5; ++i)
            if (shown[i] < 0 && w.Find(paths[i])->activeSelf()) shown[i] = f;
    }
    // The items come 18 frames, or 0.3 seconds, apart; the banner and the replay button share
    // frame 54.
    EXPECT_EQ(shown, (std::vector<int>{0, 18, 36, 54, 54}));
    w.Step(60 * 2);
    EXPECT_EQ(w.Find("Canvas/Item2")->localScale, Vector3::one());
    EXPECT_LT(w.Find("Canvas/Replay")->localScale.x, 1) << "the replay button breathes";
    EXPECT_NE(w.Find("Floater")->localPosition.x, -500);
    EXPECT_NE(w.Find("Spinner")->localEulerAngles.z, 0);

    w.Click("Canvas/Replay");
    EXPECT_FALSE(w.Find("Canvas/Item1")->activeSelf()) << "the effect plays again";
    EXPECT_FALSE(w.Find("Canvas/Replay")->activeSelf());
    // Sixty frames cover the whole sequence, which brings the button back at 54.
    w.Step(60);
    EXPECT_TRUE(w.Find("Canvas/Replay")->activeSelf());
    // The message is built only when the check fails, so front() is not called on an empty log.
    EXPECT_TRUE(w.log.entries.empty()) << w.log.entries.front().text;
}
