/*
 * Drives the dough station frame by frame through its seven steps, from pouring flour to cutting.
 * Each TaskCount call starts the step held in actionType and moves actionType on at once, while
 * the visible results follow from timed routines that may overlap. Build loads a fresh scene whose
 * objects have fixed names, and the tests look them up by name. Some delays follow the game clock
 * and others real time, so one test also stops the time scale.
 */
#include <gtest/gtest.h>

#include <string>

#include "StationFixture.h"
#include "pizza/Prepation.h"
#include "platform/core/Scene.h"

using namespace pz;
using pz::test::StationWorld;
using Step = Prepation::ActionType;

namespace {

class PrepationTest : public ::testing::Test, public StationWorld {
protected:
    void SetUp() override {
        w.engine.RegisterScene("Cooking", [] {});
        Build(true);
    }

    // The station with every reference set; `players` leaves the seven players out when false.
    void Build(bool players) {
        // The scene function runs inside Load, so station is filled there and each Build points it
        // at the new component. players is captured by value because the registered function
        // outlives this call.
        w.engine.RegisterScene("Prepation", [this, players] {
            station = GameObject::Create("Station")->AddComponent<Prepation>();
            auto& a = station->spriteAnimations;
            auto& e = station->spriteElements;
            if (players) {
                a.pourFlour = Player("FlourPour", {"pourFlour"});
                a.waterDroping = Player("WaterPour", {"waterDroping"});
                a.oilDroaping = Player("OilPour", {"oilDroaping"});
                a.pourSoda = Player("SodaPour", {"pourSoda"});
                a.layerMixing = Player("Mixing", {"layerMixing"});
                a.doughRolling = Player("Rolling", {"doughRolling"});
                a.doughCutting = Player("Cutting", {"doughCutting"});
            }
            e.flourLayer = Hidden("FlourLayer");
            e.waterJug = Hidden("WaterJug");
            e.waterLayer = Hidden("WaterLayer");
            e.oilBottle = Hidden("OilBottle");
            e.oilLayer = Hidden("OilLayer");
            e.sodaBottle = Hidden("SodaBottle");
            e.sodaLayer = Hidden("SodaLayer");
            e.Spoon = Hidden("Spoon");
            e.layersMixing = GameObject::Create("LayersMixing");
            e.layersMixtured = Hidden("Mixed");
            e.nextButton = Hidden("Next");
            e.rollingPanel = Hidden("RollingPanel");
            e.mixingPanel = GameObject::Create("MixingPanel");
            e.Dough = GameObject::Create("Dough");
            e.DoughLayer = Hidden("DoughLayer");
            e.LoadingPanel = Hidden("LoadingPanel");
            e.NextScene = Hidden("NextScene");
            // Both lists are indexed by pizza kind: kind 0 takes the round pair and kind 1 the
            // square pair.
            e.dye = {"art/cutter_round", "art/cutter_square"};
            e.doughShape = {"art/dough_cut_round", "art/dough_cut_square"};
            e.FillBar = Picture("Bar");
            Image* dye = Picture("Cutter", "art/placeholder");
            dye->gameObject().SetActive(false);
            e.dyeImage = dye;
            Image* cut = Picture("CutLayer", "art/placeholder");
            cut->SetEnabled(false);
            cut->gameObject().SetActive(false);
            e.CutLayerImage = cut;
            e.flourSfx = Sound("FlourSfx");
            e.waterSfx = Sound("WaterSfx");
            e.oilSfx = Sound("OilSfx");
            e.sodaSfx = Sound("SodaSfx");
            e.mixingSfx = Sound("MixingSfx");
            e.taskSfx = Sound("TaskSfx");
            station->taskParticles = GameObject::Create("Sparkle")->AddComponent<ParticleSystem>();
        });
        w.Load("Prepation");
        w.Step();  // Start
    }

    Ref<Prepation> station;
};

// One step and what can be seen of it. The names are looked up in the scene; the player must hide
// and the result appear after actionDelay seconds, and the next object appears one second after
// that.
struct StepRow {
    Step step;
    const char* player;
    const char* sound;  // played at once; the oil sound comes later
    double actionDelay;
    const char* result;
    const char* next;
};

// The rows stand in the order in which actionType advances, since the loop asserts that the
// station's current step equals the row's before each call.
const StepRow kRows[] = {
    {Step::pourFlour, "FlourPour", "FlourSfx", 4, "FlourLayer", "WaterJug"},
    {Step::waterDroping, "WaterPour", "WaterSfx", 4, "WaterLayer", "OilBottle"},
    {Step::oilDroaping, "OilPour", nullptr, 4, "OilLayer", "SodaBottle"},
    {Step::pourSoda, "SodaPour", "SodaSfx", 2.5, "SodaLayer", "Spoon"},
    {Step::layerMixing, "Mixing", "MixingSfx", 3, "Mixed", "Next"},
    {Step::doughRolling, "Rolling", nullptr, 3, "DoughLayer", "Cutter"},
    {Step::doughCutting, "Cutting", nullptr, 0.1, "CutLayer", "NextScene"},
};

}  // namespace

TEST_F(PrepationTest, EachCallPerformsTheNamedStepOnItsScheduleAndMovesTheCounterOn) {
    for (const StepRow& row : kRows) {
        SCOPED_TRACE(Prepation::ToString(row.step));
        ASSERT_EQ(station->actionType, row.step);
        auto* player = w.Find(row.player)->GetComponent<Animator>();
        // Plays are counted by a rising serial, so comparing with the value from before the call
        // proves exactly one new play, even if an earlier one is still sounding.
        unsigned tasks = w.Find("TaskSfx")->GetComponent<AudioSource>()->playSerial();
        station->TaskCount();
        EXPECT_TRUE(player->gameObject().activeSelf());
        EXPECT_EQ(player->currentState(), Prepation::ToString(row.step));
        if (row.sound) { EXPECT_TRUE(w.Find(row.sound)->GetComponent<AudioSource>()->isPlaying()); }
        // Stops two frames short of the delay and then crosses it with three more. For a
        // four-second pour at 60 frames a second that is frame 238, still hidden, and frame 241,
        // shown. The cut's 0.1 s gives frames 4 and 7.
        w.Step(Frames(row.actionDelay) - 2);
        EXPECT_FALSE(On(w.Find(row.result))) << "result too early";
        w.Step(3);
        EXPECT_TRUE(On(w.Find(row.result)));
        EXPECT_FALSE(player->gameObject().activeSelf()) << "the player hides when its step ends";
        EXPECT_EQ(w.Find("TaskSfx")->GetComponent<AudioSource>()->playSerial(), tasks + 1);
        EXPECT_FALSE(On(w.Find(row.next))) << "next too early";
        // Counted from one frame past the result, this ends about two frames after the extra
        // second is over, which leaves room for rounding.
        w.Step(Frames(1) + 1);
        EXPECT_TRUE(On(w.Find(row.next)));
        // RollingScreen swaps the mixing panel for the rolling panel. TaskCount does not do this
        // itself, so the station has to be told between stirring and rolling.
        if (row.step == Step::layerMixing) station->RollingScreen();
    }
    EXPECT_EQ(station->actionType, Step::doughCutting);
    EXPECT_TRUE(On(w.Find("RollingPanel")));
    EXPECT_FALSE(On(w.Find("MixingPanel")));
    EXPECT_FALSE(On(w.Find("Dough")));
    EXPECT_FALSE(On(w.Find("DoughLayer")));
    EXPECT_TRUE(w.Find("CutLayer")->GetComponent<Image>()->enabled());
    // The rolled kind's pictures: kind 0 by default.
    EXPECT_EQ(w.Find("Cutter")->GetComponent<Image>()->sprite.name, "art/cutter_round");
    EXPECT_EQ(w.Find("CutLayer")->GetComponent<Image>()->sprite.name, "art/dough_cut_round");
}

TEST_F(PrepationTest, TheEighthAndLaterCallsCutAgain) {
    // Seven calls without a frame between them start the seven steps together. Six seconds then
    // outlast the longest, a four-second pour plus one second for its next object.
    for (int i = 0; i < 7; ++i) station->TaskCount();
    w.StepSeconds(6);
    for (int call = 8; call <= 10; ++call) {
        SCOPED_TRACE(call);
        w.Find("DoughLayer")->SetActive(true);
        w.Find("NextScene")->SetActive(false);
        auto* cut = w.Find("CutLayer")->GetComponent<Image>();
        cut->SetEnabled(false);
        station->TaskCount();
        EXPECT_EQ(station->actionType, Step::doughCutting);
        EXPECT_EQ(w.Find("Cutting")->GetComponent<Animator>()->currentState(), "doughCutting");
        EXPECT_TRUE(cut->enabled());
        w.StepSeconds(1.3);
        EXPECT_FALSE(On(w.Find("DoughLayer")));
        EXPECT_TRUE(On(w.Find("NextScene")));
    }
}

TEST_F(PrepationTest, TwoQuickCallsRunTwoStepsSideBySide) {
    station->TaskCount();
    // Half a second passes before the water starts. At 0.5 + 3.6 = 4.1 s the flour is done and the
    // water, due at 4.5 s, is not; another 0.6 s brings the clock to 4.7 s.
    w.Step(30);
    station->TaskCount();
    EXPECT_TRUE(w.Find("FlourPour")->activeSelf());
    EXPECT_TRUE(w.Find("WaterPour")->activeSelf());
    w.StepSeconds(3.6);
    EXPECT_TRUE(On(w.Find("FlourLayer")));
    EXPECT_FALSE(On(w.Find("WaterLayer")));
    w.StepSeconds(0.6);
    EXPECT_TRUE(On(w.Find("WaterLayer")));
    EXPECT_EQ(station->actionType, Step::oilDroaping);
}

TEST_F(PrepationTest, AbsentPlayersSkipTheirStepButTheCounterAdvances) {
    Build(false);
    for (int i = 0; i < 5; ++i) station->TaskCount();
    EXPECT_EQ(station->actionType, Step::doughRolling);
    EXPECT_FALSE(w.Find("FlourSfx")->GetComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(w.Find("MixingSfx")->GetComponent<AudioSource>()->isPlaying());
    station->TaskCount();  // rolling: the dough still goes, the mixing panel stays
    w.StepSeconds(8);
    for (const char* name : {"FlourLayer", "WaterJug", "OilLayer", "SodaBottle", "Spoon", "Mixed", "Next", "DoughLayer"})
        EXPECT_FALSE(On(w.Find(name))) << name;
    EXPECT_FALSE(w.Find("OilSfx")->GetComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(On(w.Find("Dough")));
    EXPECT_TRUE(On(w.Find("MixingPanel")));
    EXPECT_EQ(station->actionType, Step::doughCutting);
    // Cutting runs its routine without a player.
    station->TaskCount();
    w.StepSeconds(1.3);
    EXPECT_TRUE(On(w.Find("CutLayer")));
    EXPECT_TRUE(On(w.Find("NextScene")));
}

TEST_F(PrepationTest, RealTimeDelaysFinishWhileTheGameClockStands) {
    station->TaskCount();
    station->TaskCount();
    // Flour and water have started but no frame has passed, so their whole four seconds are still
    // to come when the clock stops.
    Time::SetTimeScale(0);
    station->TaskCount();  // oil: its sound comes 2 s of real time later
    auto* oil = w.Find("OilSfx")->GetComponent<AudioSource>();
    w.StepSeconds(1.9);
    EXPECT_FALSE(oil->isPlaying());
    w.StepSeconds(0.15);
    EXPECT_TRUE(oil->isPlaying());
    station->TaskCount();
    station->TaskCount();  // stirring stands still mirrored
    station->TaskCount();  // rolling: the dough still goes after 0.1 s of real time
    w.StepSeconds(10);
    EXPECT_FALSE(On(w.Find("Dough")));
    EXPECT_FALSE(On(w.Find("FlourLayer")));
    EXPECT_EQ(w.Find("LayersMixing")->localScale.x, -1);
    EXPECT_TRUE(w.Find("FlourPour")->activeSelf());
    Time::SetTimeScale(1);
    w.StepSeconds(4.1);
    EXPECT_TRUE(On(w.Find("FlourLayer")));
}

TEST_F(PrepationTest, StirringFlipsFiveTimesAndEndsUnmirroredAfterThreeSeconds) {
    for (int i = 0; i < 4; ++i) station->TaskCount();
    station->TaskCount();
    GameObject* layers = w.Find("LayersMixing");
    int mirrorings = 1, lastChange = 0;  // the first mirroring came with the call
    float last = layers->localScale.x;
    EXPECT_EQ(last, -1);
    // Four seconds of frames are watched though the stirring lasts three, so a flip too many would
    // be counted as well.
    for (int f = 1; f <= Frames(4); ++f) {
        w.Step();
        if (layers->localScale.x == last) continue;
        if (layers->localScale.x == -1) mirrorings++;
        last = layers->localScale.x;
        lastChange = f;
    }
    EXPECT_EQ(mirrorings, 5);
    EXPECT_EQ(layers->localScale.x, 1);
    // Nine changes follow the one made by the call, and 2.7 s / 9 is 0.3 s for a half-turn:
    // mirrored from 0, 0.6, 1.2, 1.8 and 2.4 s, unmirrored in between and from 2.7 s on.
    EXPECT_NEAR(lastChange, Frames(2.7), 1) << "the last half-turn ends unmirrored, 3.0 s after the start";
}

TEST_F(PrepationTest, TheLoadingScreenFillsOverThreeSecondsThenOpensTheCookingStation) {
    Image* bar = w.Find("Bar")->GetComponent<Image>();
    // A half-full bar shows that loadingScreen starts afresh; going on from 0.5 would fill it in
    // about 1.5 s instead of three.
    bar->SetFillAmount(0.5f);
    station->loadingScreen();
    EXPECT_TRUE(On(w.Find("LoadingPanel")));
    int fullAt = -1;
    for (int f = 1; f < 400; ++f) {
        w.Step();
        // The scene is checked before the bar is read, as the pointer belongs to the scene that
        // has just been left.
        if (SceneManager::ActiveSceneName() == "Cooking") {
            ASSERT_GT(fullAt, 0);
            EXPECT_EQ(f, fullAt + 1);
            EXPECT_NEAR(f, 181, 2);
            return;
        }
        if (fullAt < 0 && bar->fillAmount() >= 1) fullAt = f;
    }
    FAIL() << "never left for Cooking";
}

TEST_F(PrepationTest, OneLiveStationIsRegisteredAndAKindOutsideTheListIsLogged) {
    EXPECT_EQ(Prepation::Instance(), station.get());
    auto* second = GameObject::Create("Second")->AddComponent<Prepation>();
    EXPECT_EQ(Prepation::Instance(), station.get());
    Destroy(&station->gameObject());
    w.Step();
    EXPECT_EQ(Prepation::Instance(), nullptr) << "a gone station is none, and the late one did not register";
    (void)second;

    // Set before Build, because the station picks its pictures while the scene starts.
    GameManager::Instance().pizzaIndex = 1;
    Build(true);
    EXPECT_EQ(Prepation::Instance(), station.get()) << "a new visit registers again";
    EXPECT_EQ(w.Find("Cutter")->GetComponent<Image>()->sprite.name, "art/cutter_square");
    GameManager::Instance().pizzaIndex = 9;
    Build(true);
    EXPECT_TRUE(w.log.Contains("pizza kind 9"));
    EXPECT_EQ(w.Find("Cutter")->GetComponent<Image>()->sprite.name, "art/cutter_round");
}
