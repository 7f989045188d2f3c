/*
 * Checks how a canvas reveals its items: scalable ones appear one after another and grow, then the
 * non-scalable ones appear together. A test fills the lists with Build while the canvas is
 * inactive, changes settings, and calls Enable, which starts the run. Record then steps the world
 * and notes the frame at which objects show and grow, so timings are compared as frame numbers at
 * 60 a second. Later tests cover fading, spinning, a stopped game clock, looping, and restarting
 * by flag or by enabling again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/UIAnimationsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/scene/Tween.h"
#include "platform/scene/UI.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;
using Anim = UIAnimationsManager::AnimationType;

namespace {

struct UiAnimations : ::testing::Test {
    HeadlessWorld w;
    GameObject* canvas = nullptr;
    UIAnimationsManager* ui = nullptr;
    std::vector<GameObject*> items;    // the present scalable items, in order
    std::vector<GameObject*> statics;  // the non-scalable ones

    void SetUp() override {
        w.EmptyScene();
        Fresh();
    }

    // A new, inactive canvas with the effect, for each case of a table.
    void Fresh() {
        // On the first call there is no canvas yet. Later, the old canvas takes its child items
        // with it, and the step lets that removal finish before a new canvas of the same name is
        // made. The two lists are cleared because their pointers would otherwise refer to
        // destroyed objects.
        if (canvas) Destroy(canvas);
        w.Step();
        // A case may have left the clock stopped, which would hold up the next one.
        Time::SetTimeScale(1);
        items.clear();
        statics.clear();
        canvas = GameObject::Create("Canvas");
        // Enabling starts the run, so the lists and settings have to be in place before the canvas
        // becomes active.
        canvas->SetActive(false);  // set up first, then Enable()
        canvas->AddComponent<Canvas>();
        ui = canvas->AddComponent<UIAnimationsManager>();
    }

    // `pattern`: one letter a scalable entry, 'I' an item with a picture,
    // 'T' one without, '.' a missing entry; then `nStatics` non-scalable items.
    void Build(const std::string& pattern, int nStatics = 2) {
        for (char c : pattern) {
            if (c == '.') {
                ui->scaleAbleItems.push_back(nullptr);
                continue;
            }
            // The number counts present items, not list positions: "I.I" makes Item0 and Item1,
            // while the effect's list has three entries.
            GameObject* go = GameObject::Create("Item" + std::to_string(items.size()), canvas);
            if (c == 'I') go->AddComponent<Image>()->sprite = "art/pizza_slice";
            items.push_back(go);
            ui->scaleAbleItems.push_back(go);
        }
        for (int i = 0; i < nStatics; ++i) {
            GameObject* go = GameObject::Create("Static" + std::to_string(i), canvas);
            go->AddComponent<Image>();
            statics.push_back(go);
            ui->nonScaleAbleItems.push_back(go);
        }
    }
    void Enable() { canvas->SetActive(true); }

    // The first frame (counted from the enabling) at which each object is
    // shown, and at which it has grown from nothing; -1 for never.
    struct Timeline {
        std::vector<int> shown, growing;
    };
    // Frame 0 is looked at before any step, so it catches what the enabling did by itself. Frames
    // count from this call, which equals the enabling only if no step was taken in between. A
    // first sighting is kept even if the object is hidden again later.
    Timeline Record(const std::vector<GameObject*>& objs, int frames) {
        Timeline t{std::vector<int>(objs.size(), -1), std::vector<int>(objs.size(), -1)};
        for (int f = 0; f <= frames; ++f) {
            if (f > 0) w.Step();
            for (size_t i = 0; i < objs.size(); ++i) {
                if (t.shown[i] < 0 && objs[i]->activeSelf()) t.shown[i] = f;
                if (t.growing[i] < 0 && objs[i]->activeSelf() && objs[i]->localScale.x > 0) t.growing[i] = f;
            }
        }
        return t;
    }
};

}  // namespace

TEST_F(UiAnimations, ThreeItemsAppear300MillisecondsApartThenTheOthersTogether) {
    Build("III");
    Enable();
    EXPECT_EQ(items[0]->localScale, Vector3::zero());
    // Zero frames means one look without a step, so the second recording below still counts from
    // the enabling.
    Timeline atOnce = Record(items, 0);
    EXPECT_EQ(atOnce.shown, (std::vector<int>{0, -1, -1})) << "item 0 is shown within the enabling";
    EXPECT_FALSE(statics[0]->activeSelf());

    std::vector<GameObject*> all = items;
    all.insert(all.end(), statics.begin(), statics.end());
    Timeline t = Record(all, 120);
    // Frames of 1/60 s: 0.3 s is 18 frames; each item grows from the frame after it is shown.
    EXPECT_EQ(t.shown, (std::vector<int>{0, 18, 36, 54, 54}));
    // Only the three scalable items are compared: the static ones are not scaled up from zero, so
    // their growing frame says nothing about the effect.
    EXPECT_EQ(std::vector<int>(t.growing.begin(), t.growing.begin() + 3), (std::vector<int>{1, 19, 37}));
    for (GameObject* it : items) EXPECT_EQ(it->localScale, Vector3::one()) << "each grows to full size in 1 s";
    EXPECT_NEAR(ui->loopDelayValue(), 3.9f, 1e-5);
}

TEST_F(UiAnimations, MissingEntriesAreSkippedWithoutAPause) {
    struct Case {
        const char* pattern;
        bool isInitialDelay;
        float initialDelay;
        std::vector<int> shown;  // of the present items
        int staticsShown;        // -1: stay hidden
        float loopDelay;
    };
    // Delays turn into frames at 60 a second. For "II" with a used initial delay of 0.5 s, the
    // items show at 30 and 30 + 18 = 48, and the statics at 48 + 18 = 66. Where no pause takes
    // place at all, as with "" or "..", the statics stay hidden. The loop delay is 1.3 s per list
    // entry, missing ones included, plus initialDelay even when isInitialDelay is false: 2 * 1.3 +
    // 0.5 = 3.1.
    const Case cases[] = {
        {"III", false, 0, {0, 18, 36}, 54, 3.9f},
        {"I.I", false, 0, {0, 18}, 36, 3.9f},
        {".II", false, 0, {0, 18}, 36, 3.9f},
        {"", false, 0, {}, -1, 0},
        {"..", false, 0, {}, -1, 2.6f},
        {"II", true, 0.5f, {30, 48}, 66, 3.1f},
        {"II", false, 0.5f, {0, 18}, 36, 3.1f},
        {"..", true, 0.5f, {}, 30, 3.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.pattern + "' initial delay " + std::to_string(c.isInitialDelay));
        Fresh();
        Build(c.pattern);
        ui->isInitialDelay = c.isInitialDelay;
        ui->initialDelay = c.initialDelay;
        Enable();
        EXPECT_FALSE(statics[0]->activeSelf()) << "hidden by the enabling";
        std::vector<GameObject*> all = items;
        all.push_back(statics[0]);
        all.push_back(statics[1]);
        Timeline t = Record(all, 120);
        std::vector<int> want = c.shown;
        // Added twice because both static items are expected at the same frame.
        want.push_back(c.staticsShown);
        want.push_back(c.staticsShown);
        EXPECT_EQ(t.shown, want);
        EXPECT_NEAR(ui->loopDelayValue(), c.loopDelay, 1e-5);
    }
}

TEST_F(UiAnimations, ItemsGrowFromNothingOrBetweenTheirOwnScales) {
    struct Case { bool fromTo; Vector3 from, to; };
    const Case cases[] = {
        {false, {0.5f, 0.5f, 0.5f}, {2, 2, 2}},  // from and to are not read
        {true, {0.5f, 0.5f, 0.5f}, {2, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromTo ? "fromTo" : "default");
        Fresh();
        Build("I", 0);
        ui->fromTo = c.fromTo;
        ui->scaleFrom = c.from;
        ui->scaleTo = c.to;
        ui->scaleTime = 0.5f;
        Enable();
        EXPECT_EQ(items[0]->localScale, c.fromTo ? c.from : Vector3::zero());
        // A scaleTime of 0.5 s is 30 frames, so the end scale must be reached exactly here.
        w.Step(30);
        EXPECT_EQ(items[0]->localScale, c.fromTo ? c.to : Vector3::one());
    }
}

TEST_F(UiAnimations, AlphaChangeFadesEachItemInFromTransparentBlack) {
    Build("IT", 0);
    ui->alphaChange = true;
    ui->appearTime = 0.5f;
    ui->scaleTime = 0.5f;
    Image* image = items[0]->GetComponent<Image>();
    image->color = Color(0.2f, 0.4f, 0.6f, 1);
    Enable();
    // The item's own colour is overwritten, not remembered: the fade runs from all zeros to opaque
    // white, with red, green and blue already at 1 while alpha is still rising.
    EXPECT_EQ(image->color, Color(0, 0, 0, 0));
    w.Step(15);  // half of its 30 steps
    EXPECT_EQ(image->color.r, 1);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4);
    w.Step(15);
    EXPECT_NEAR(image->color.a, 1, 1e-4);
    EXPECT_EQ(image->color.r, 1);
    EXPECT_EQ(image->color.g, 1);
    // By now 60 frames have passed. Item 1 shows at frame 18 and needs 30 more to grow, so it is
    // full size from frame 48.
    w.Step(30);
    EXPECT_NEAR(image->color.a, 1, 1e-4) << "the fade has ended";
    EXPECT_TRUE(items[1]->activeSelf()) << "an item without a picture still appears";
    EXPECT_EQ(items[1]->localScale, Vector3::one());

    // No fade time: shown opaque at once rather than left transparent.
    ui->appearTime = 0;
    // A direct call replays the run without disabling the canvas, and the new appearTime is read
    // at that point.
    ui->AnimEffect();
    EXPECT_EQ(image->color, Color::white());
}

TEST_F(UiAnimations, EachItemSpinsAboutItsAxisOnGameTime) {
    struct Case { Anim type; int axis; };
    const Case cases[] = {{Anim::firstAnimType, -1}, {Anim::secondAnimType, 0}, {Anim::thirdAnimType, 1},
                          {Anim::forthAnimType, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        Fresh();
        Build("I", 0);
        ui->animationType = c.type;
        ui->ignoreTime = true;  // the spin still follows game time
        Enable();
        Tween* spin = nullptr;
        // An item can carry a scaling and a spin at once, so the spin is picked out by its type.
        // With axis -1 none may be found.
        for (Tween* t : Tween::HandlesOn(*items[0]))
            if (t->type() == "rotate") spin = t;
        ASSERT_EQ(spin != nullptr, c.axis >= 0);
        if (spin) {
            EXPECT_EQ(spin->ease(), EaseType::linear);
            EXPECT_FALSE(spin->ignoreTimeScale());
        }
        // Two turns in one second is 12 degrees a frame, so 30 frames give 360. The angle is not
        // wrapped to 0. The 31 steps further down go one frame past the end, where the angle must
        // rest at 720.
        w.Step(30);
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(items[0]->localEulerAngles[a], a == c.axis ? 360 : 0, 0.01);
        w.Step(31);
        for (int a = 0; a < 3; ++a)
            EXPECT_NEAR(items[0]->localEulerAngles[a], a == c.axis ? 720 : 0, 0.01) << "noOfRotations 2: two turns";
    }
}

TEST_F(UiAnimations, WithTheGameStoppedOnlyIgnoreTimeRunsAndNeverTheSpin) {
    for (bool ignoreTime : {false, true}) {
        SCOPED_TRACE(ignoreTime ? "ignoreTime" : "game time");
        Fresh();
        Build("II", 1);
        ui->ignoreTime = ignoreTime;
        ui->alphaChange = true;
        ui->animationType = Anim::forthAnimType;
        Time::SetTimeScale(0);
        Enable();
        // 90 frames are enough for the whole run on real time: item 1 shows at 18, the static item
        // at 36 and item 0 is full size at 60. On the stopped game clock, item 0 is left at zero
        // scale and zero alpha.
        w.Step(90);
        EXPECT_EQ(items[1]->activeSelf(), ignoreTime);
        EXPECT_EQ(statics[0]->activeSelf(), ignoreTime);
        EXPECT_EQ(items[0]->localScale.x, ignoreTime ? 1.0f : 0.0f);
        EXPECT_NEAR(items[0]->GetComponent<Image>()->color.a, ignoreTime ? 1.0f : 0.0f, 1e-4);
        EXPECT_EQ(items[0]->localEulerAngles.z, 0) << "the spin waits for game time";
    }
}

TEST_F(UiAnimations, InLoopReplaysEveryLoopDelayOfGameTime) {
    Build("II", 0);
    ui->inLoop = true;
    Enable();
    EXPECT_NEAR(ui->loopDelayValue(), 2.6f, 1e-5);
    // A replay hides item 1 again; it is shown 0.3 s into each run.
    std::vector<int> replays;
    bool wasShown = false;
    for (int f = 1; f <= 60 * 9; ++f) {
        w.Step();
        bool shown = items[1]->activeSelf();
        // Item 1 going from shown to hidden marks the start of a replay. Item 0 cannot serve for
        // this, as it is shown again within the same frame.
        if (wasShown && !shown) {
            replays.push_back(f);
            EXPECT_EQ(items[0]->localScale, Vector3::zero()) << "the replay restarts the scaling from nothing";
        }
        wasShown = shown;
    }
    // Nine seconds are 540 frames. With a period of 156, replays fall near frames 157, 313 and
    // 469, and the next would come near 625.
    ASSERT_EQ(replays.size(), 3u);
    EXPECT_NEAR(replays[0], 157, 1) << "2.6 s, then the replay at the next frame";
    EXPECT_NEAR(replays[1] - replays[0], 156, 1);
    EXPECT_NEAR(replays[2] - replays[1], 156, 1);

    Time::SetTimeScale(0);
    // 300 frames is almost twice the loop period, so a delay counted in real time would have
    // hidden item 1 again.
    w.Step(60 * 5);
    EXPECT_TRUE(items[1]->activeSelf()) << "no replays while game time stands still";
}

TEST_F(UiAnimations, ReFreshReplaysAtTheNextFrameAndStopsTheRunningScaling) {
    Build("II", 1);
    Enable();
    w.Step(30);
    ASSERT_TRUE(items[1]->activeSelf());
    ASSERT_GT(items[0]->localScale.x, 0.4f);
    ui->reFresh = true;
    w.Step();
    EXPECT_FALSE(ui->reFresh);
    EXPECT_FALSE(items[1]->activeSelf());
    EXPECT_FALSE(statics[0]->activeSelf());
    EXPECT_TRUE(items[0]->activeSelf());
    // One handle is the new scaling. A second one would mean that the old motion still writes to
    // the same scale.
    EXPECT_EQ(Tween::HandlesOn(*items[0]).size(), 1u) << "the old scaling was removed";
    w.Step(60);
    EXPECT_EQ(items[0]->localScale, Vector3::one());
}

TEST_F(UiAnimations, AReplayRemovesEveryMotionOnAnItemAndLeavesItsRotationWhereItWas) {
    Build("II", 0);
    ui->animationType = Anim::forthAnimType;
    Enable();
    w.Step(30);
    ASSERT_EQ(Tween::HandlesOn(*items[1]).size(), 2u) << "scaling and spin";
    ui->reFresh = true;
    w.Step();
    EXPECT_TRUE(Tween::HandlesOn(*items[1]).empty()) << "the spin went with the scaling";
    // Item 1 has been shown since about frame 18 and turns 12 degrees a frame, so it stopped part
    // way through a turn. The replay resets the scale but not this angle.
    const float angle = items[1]->localEulerAngles.z;
    EXPECT_GT(angle, 0);
    w.Step(10);  // item 1 waits for its turn, 0.3 s into the run
    EXPECT_FALSE(items[1]->activeSelf());
    EXPECT_EQ(items[1]->localEulerAngles.z, angle) << "no spin goes on while it waits";
}

TEST_F(UiAnimations, DisablingStopsTheSequenceAndEnablingStartsAfresh) {
    Build("III", 1);
    Enable();
    // Frame 20 lies just after item 1 appears at 18, so the run is cut while item 2 is still to
    // come. The 60 frames spent disabled must not count towards the new run, whose timeline is
    // that of a first one.
    w.Step(20);
    canvas->SetActive(false);
    w.Step(60);
    canvas->SetActive(true);
    EXPECT_FALSE(items[1]->activeSelf()) << "reset on enabling";
    EXPECT_EQ(items[1]->localScale, Vector3::zero());
    std::vector<GameObject*> all = items;
    all.push_back(statics[0]);
    Timeline t = Record(all, 60);
    EXPECT_EQ(t.shown, (std::vector<int>{0, 18, 36, 54}));
}
