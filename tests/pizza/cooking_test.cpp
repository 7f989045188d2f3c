/*
 * Drives the Cooking station through its steps and checks when its objects, sounds and layers
 * appear. The fixture registers a scene whose callback builds a fresh station, loads it and runs
 * one frame so that the station has started. Tests then call stoveButton or TaskCount, advance the
 * fixed clock and read the results by object name. A table gives the first seven steps in order,
 * and the spread is checked after it because it keeps repeating. Other tests rebuild the scene
 * with no players, with another pizza kind or with a different number of mixture layers.
 */
#include <gtest/gtest.h>

#include <string>

#include "StationFixture.h"
#include "pizza/Cooking.h"
#include "platform/core/Scene.h"

using namespace pz;
using pz::test::StationWorld;
using Step = Cooking::ActionType;

namespace {

class CookingTest : public ::testing::Test, public StationWorld {
protected:
    void SetUp() override {
        // An empty scene is enough here: loadingScreen needs somewhere to go, and the test reads
        // only the name of the active scene.
        w.engine.RegisterScene("MeetLayers", [] {});
        Build(true, 3);
    }

    // Registers the scene again under the same name and loads it, so a test can call this
    // repeatedly to get a new station. With players false the animator fields stay unset, while
    // the rest of the scene is the same. mixtureLayers sets how many stirring layers the station
    // is given.
    void Build(bool players, int mixtureLayers) {
        w.engine.RegisterScene("Cooking", [this, players, mixtureLayers] {
            station = GameObject::Create("Station")->AddComponent<Cooking>();
            auto& a = station->spriteAnimations;
            auto& e = station->spriteElements;
            if (players) {
                a.stoveOn = Player("StoveOn", {"stoveOn"});
                a.pourOil = Player("OilPour", {"pourOil"});
                a.pourOnion = Player("OnionPour", {"pourOnion"});
                a.pourTomato = Player("TomatoPour", {"pourTomatos"});
                a.pourChilli = Player("ChilliPour", {"pourChilli"});
                a.pourSoda = Player("SodaPour", {"pourSoda"});
                a.spoon = Player("SpoonStir", {"MixingLayers"});
            }
            e.stoveButton = GameObject::Create("StoveButton");
            e.stoveFire = Hidden("Fire");
            e.rotatedButtion = Hidden("KnobOn");
            e.oilBottle = Hidden("OilBottle");
            e.oilLayer = Hidden("OilLayer");
            e.onionBowl = Hidden("OnionBowl");
            e.onionLayer = Hidden("OnionLayer");
            e.tomatoBowl = Hidden("TomatoBowl");
            e.tomatLayer = Hidden("TomatoLayer");
            e.chilliBowl = Hidden("ChilliBowl");
            e.chilliLayer = Hidden("ChilliLayer");
            e.SodaBottle = Hidden("SodaBottle");
            e.SodaLayer = Hidden("SodaLayer");
            e.mixingLayer = GameObject::Create("MixingLayer");
            e.mixedLayer = Hidden("Mixed");
            e.cookingPanel = GameObject::Create("CookingPanel");
            e.layeringSreeen = Hidden("Layering");
            e.LoadingPanel = Hidden("LoadingPanel");
            e.spoon = Hidden("Spoon");
            e.next = Hidden("Next");
            e.NextScene = Hidden("NextScene");
            for (int i = 0; i < mixtureLayers; ++i) e.mixtureLayers.push_back(Hidden("Mixture" + std::to_string(i)));
            e.cutLayer = {"art/dough_cut_round", "art/dough_cut_square"};
            e.sauseLayer = {"art/sauce_round", "art/sauce_square"};
            e.FillBar = Picture("Bar");
            e.cutLayerImage = Picture("CutLayer");
            e.sauseLayerImage = Picture("SauceLayer");
            // Both layer pictures start disabled, so finding them enabled later proves that the
            // spread step switched them on. Their sprites are set at the start regardless.
            e.cutLayerImage->SetEnabled(false);
            e.sauseLayerImage->SetEnabled(false);
            e.oilSfx = Sound("OilSfx");
            e.sodaSfx = Sound("SodaSfx");
            e.mixingLayersSfx = Sound("MixingSfx");
            station->taskSfx = Sound("TaskSfx");
            station->taskParticles = GameObject::Create("Sparkle")->AddComponent<ParticleSystem>();
        });
        w.Load("Cooking");
        // The station picks its pictures and gets ready in Start, so the tests must not touch it
        // before this frame has run.
        w.Step();  // Start
    }

    // Assigned inside the scene callback, so after another Build it refers to the new station.
    Ref<Cooking> station;
};

// One step of the sequence: the player object and state it runs, the seconds until its result
// shows, and the object that appears one second after that.
struct StepRow {
    Step step;
    const char* player;
    const char* state;
    double actionDelay;
    const char* result;
    const char* next;
};

// The rows must stay in the order of the station's counter, because the test walks them without
// resetting it. Each row's next object is what the following step works with, such as OilBottle
// after the stove.
const StepRow kRows[] = {
    {Step::stoveOn, "StoveOn", "stoveOn", 0.2, "Fire", "OilBottle"},
    {Step::pourOil, "OilPour", "pourOil", 3, "OilLayer", "OnionBowl"},
    {Step::pourOnion, "OnionPour", "pourOnion", 0.5, "OnionLayer", "TomatoBowl"},
    {Step::pourTomatos, "TomatoPour", "pourTomatos", 0.5, "TomatoLayer", "ChilliBowl"},
    {Step::pourChilli, "ChilliPour", "pourChilli", 0.5, "ChilliLayer", "SodaBottle"},
    {Step::pourSoda, "SodaPour", "pourSoda", 2.5, "SodaLayer", "Spoon"},
    {Step::MixingLayers, "SpoonStir", "MixingLayers", 8, "Mixed", "Next"},
};

}  // namespace

// Each delay is bracketed by a three-frame window. For the stove, 0.2 s is 12 frames: Fire must be
// absent after 10 and present after 13. The next object must still be hidden then, and must show
// after 61 more frames, which is one second plus a frame of slack.
TEST_F(CookingTest, EachCallPerformsTheNamedStepOnItsScheduleAndMovesTheCounterOn) {
    EXPECT_EQ(w.Find("CutLayer")->GetComponent<Image>()->sprite.name, "art/dough_cut_round");
    EXPECT_EQ(w.Find("SauceLayer")->GetComponent<Image>()->sprite.name, "art/sauce_round");
    for (const StepRow& row : kRows) {
        SCOPED_TRACE(row.state);
        ASSERT_EQ(station->actionType, row.step);
        auto* player = w.Find(row.player)->GetComponent<Animator>();
        auto* task = w.Find("TaskSfx")->GetComponent<AudioSource>();
        // The serial goes up with each start of the sound, so comparing it with this value shows
        // exactly one new start, even if the sound of the step before is still playing.
        unsigned tasks = task->playSerial();
        // The stove step is started through its own control, as a player would do it; the later
        // steps go straight to the counter.
        if (row.step == Step::stoveOn) station->stoveButton();
        else station->TaskCount();
        EXPECT_TRUE(player->gameObject().activeSelf());
        EXPECT_EQ(player->currentState(), row.state);
        w.Step(Frames(row.actionDelay) - 2);
        EXPECT_FALSE(On(w.Find(row.result))) << "result too early";
        w.Step(3);
        EXPECT_TRUE(On(w.Find(row.result)));
        EXPECT_FALSE(player->gameObject().activeSelf());
        EXPECT_EQ(task->playSerial(), tasks + 1);
        EXPECT_FALSE(On(w.Find(row.next)));
        w.Step(Frames(1) + 1);
        EXPECT_TRUE(On(w.Find(row.next)));
        if (row.step == Step::stoveOn) {
            EXPECT_FALSE(On(w.Find("StoveButton")));
            EXPECT_TRUE(On(w.Find("KnobOn")));
        }
        // The previous step brought this bottle on, so finding it off here shows that the pouring
        // step took it away again.
        if (row.step == Step::pourOil) { EXPECT_FALSE(On(w.Find("OilBottle"))); }
        if (row.step == Step::pourSoda) { EXPECT_FALSE(On(w.Find("SodaBottle"))); }
    }
    // Spread: the pan goes, both layers show and the way on appears half a second later.
    station->TaskCount();
    EXPECT_EQ(station->actionType, Step::layeringSause);
    EXPECT_FALSE(On(w.Find("CookingPanel")));
    EXPECT_TRUE(w.Find("SauceLayer")->GetComponent<Image>()->enabled());
    EXPECT_TRUE(w.Find("CutLayer")->GetComponent<Image>()->enabled());
    // Half a second is 30 frames: still hidden after 28, shown after 31.
    w.Step(Frames(0.5) - 2);
    EXPECT_FALSE(On(w.Find("NextScene")));
    w.Step(3);
    EXPECT_TRUE(On(w.Find("NextScene")));
    // The ninth and later calls repeat it.
    w.Find("CookingPanel")->SetActive(true);
    // The pan and the way on are put back by hand, since otherwise the checks below would pass on
    // what the first spread left behind.
    w.Find("NextScene")->SetActive(false);
    station->TaskCount();
    EXPECT_EQ(station->actionType, Step::layeringSause);
    EXPECT_FALSE(On(w.Find("CookingPanel")));
    w.StepSeconds(0.55);
    EXPECT_TRUE(On(w.Find("NextScene")));
}

// Two pictures exist per layer, so the valid kinds are 0 and 1. Kind 2 must fall back to the round
// pictures and leave a log line, while kind 1 must pick the square ones. The kind is set before
// Build because the station reads it as the scene starts.
TEST_F(CookingTest, AKindOutsideTheDrawnOnesIsLoggedAndDrawnAsTheFirst) {
    GameManager::Instance().pizzaIndex = 2;
    Build(true, 3);
    EXPECT_TRUE(w.log.Contains("pizza kind 2"));
    EXPECT_EQ(w.Find("SauceLayer")->GetComponent<Image>()->sprite.name, "art/sauce_round");
    GameManager::Instance().pizzaIndex = 1;
    Build(true, 3);
    EXPECT_EQ(w.Find("SauceLayer")->GetComponent<Image>()->sprite.name, "art/sauce_square");
}

// The counter moves on with the call and not when the step's delay ends. Three frames are 0.05 s,
// less than the stove's 0.2 s, so the control is still there, and a second press runs whatever
// step is now current.
TEST_F(CookingTest, ASecondStovePressBeforeTheControlGoesPoursTheOil) {
    station->stoveButton();
    w.Step(3);
    ASSERT_TRUE(On(w.Find("StoveButton")));
    station->stoveButton();
    EXPECT_EQ(w.Find("OilPour")->GetComponent<Animator>()->currentState(), "pourOil");
    EXPECT_EQ(station->actionType, Step::pourOnion);
}

// Missing players suppress the results, the sounds and the next objects, but not the counter or
// the removal of the bottles. The sequence can therefore still be walked to its end.
TEST_F(CookingTest, WithoutPlayersTheCounterStillAdvancesAndTheBottlesStillGo) {
    Build(false, 3);
    station->stoveButton();
    w.StepSeconds(2);
    EXPECT_TRUE(On(w.Find("StoveButton"))) << "nothing changes on screen";
    EXPECT_FALSE(On(w.Find("Fire")));
    EXPECT_EQ(station->actionType, Step::pourOil);
    // With no players no earlier step shows the bottles. They are switched on here so that finding
    // them off later means they were really removed.
    w.Find("OilBottle")->SetActive(true);
    w.Find("SodaBottle")->SetActive(true);
    station->stoveButton();  // the oil step, from the control still shown
    // Onion, tomato, chilli and soda, which leaves the counter at stirring.
    for (int i = 0; i < 4; ++i) station->TaskCount();
    w.StepSeconds(3);
    EXPECT_FALSE(On(w.Find("OilBottle")));
    EXPECT_FALSE(On(w.Find("SodaBottle")));
    EXPECT_FALSE(w.Find("OilSfx")->GetComponent<AudioSource>()->isPlaying()) << "the oil sound needs its player";
    EXPECT_FALSE(w.Find("SodaSfx")->GetComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(On(w.Find("Spoon")));
    EXPECT_EQ(station->actionType, Step::MixingLayers);
    station->TaskCount();
    w.StepSeconds(10);
    EXPECT_FALSE(On(w.Find("Mixture0")));
    EXPECT_EQ(station->actionType, Step::layeringSause);
}

// With the time scale at zero, frames still add to real time but not to game time. The sound and
// the bottle must react within the window around 66 frames, so moving their wait to the game clock
// would break this test.
TEST_F(CookingTest, TheOilSoundComesAfterOnePointOneRealSecondsEvenWithTheClockStopped) {
    station->stoveButton();
    Time::SetTimeScale(0);
    station->TaskCount();
    auto* oil = w.Find("OilSfx")->GetComponent<AudioSource>();
    w.Step(Frames(1.1) - 2);
    EXPECT_FALSE(oil->isPlaying());
    w.Step(3);
    EXPECT_TRUE(oil->isPlaying());
    EXPECT_FALSE(On(w.Find("OilBottle")));
    EXPECT_FALSE(On(w.Find("OilLayer"))) << "the step itself waits on the game clock";
}

// The station is given more, exactly as many, and fewer layers than the three it can show. With 5
// it shows 3, with 2 it shows 2, and with none it must still run through the stirring.
TEST_F(CookingTest, StirringShowsAtMostThreeLayersAtTwoFourAndSixSeconds) {
    struct Case { int layers; int shown; };
    for (Case c : {Case{3, 3}, Case{5, 3}, Case{2, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.layers);
        Build(true, c.layers);
        // Setting the counter directly skips the six earlier steps, as TaskCount performs whatever
        // step it names.
        station->actionType = Step::MixingLayers;
        station->TaskCount();
        EXPECT_TRUE(w.Find("MixingSfx")->GetComponent<AudioSource>()->isPlaying());
        // Holds the frame at which each layer was first seen, with -1 for a layer that has not
        // appeared.
        std::vector<int> appeared(size_t(c.layers), -1);
        int flips = 0;
        float last = w.Find("MixingLayer")->localScale.x;
        for (int f = 1; f <= Frames(9); ++f) {
            w.Step();
            float now = w.Find("MixingLayer")->localScale.x;
            // Only arrivals at -1 are counted, so a mirroring and its return make one flip. The
            // first has already happened in TaskCount, before the scale was first read, so the
            // loop sees 19 of the 20.
            if (now != last && now == -1) flips++;
            last = now;
            for (int i = 0; i < c.layers; ++i)
                if (appeared[size_t(i)] < 0 && On(w.Find("Mixture" + std::to_string(i)))) appeared[size_t(i)] = f;
        }
        EXPECT_EQ(flips, 19);  // twenty mirrorings, the first with the call
        EXPECT_EQ(last, 1);
        int shown = 0;
        for (int i = 0; i < c.layers; ++i)
            if (appeared[size_t(i)] > 0) {
                shown++;
                // Layer 0 is due at frame 120, layer 1 at 240 and layer 2 at 360, each within two
                // frames.
                EXPECT_NEAR(appeared[size_t(i)], Frames(2.0 * (i + 1)), 2) << i;
            }
        EXPECT_EQ(shown, c.shown);
    }
}

// Four hundred frames, about 6.7 s, is the limit for leaving the scene. If it changed before the
// bar was full, fullAt would still be -1 and the comparison would fail.
TEST_F(CookingTest, TheLoadingScreenOpensTheToppingsOneFrameAfterTheBarIsFull) {
    Image* bar = w.Find("Bar")->GetComponent<Image>();
    station->LayeringScreen();
    EXPECT_TRUE(On(w.Find("Layering")));
    station->loadingScreen();
    EXPECT_TRUE(On(w.Find("LoadingPanel")));
    int fullAt = -1;
    for (int f = 1; f < 400; ++f) {
        w.Step();
        // The scene is checked before the bar is read, because bar points into the Cooking scene
        // and must not be used once that scene has been left.
        if (SceneManager::ActiveSceneName() == "MeetLayers") {
            EXPECT_EQ(f, fullAt + 1);
            return;
        }
        if (fullAt < 0 && bar->fillAmount() >= 1) fullAt = f;
    }
    FAIL() << "never left for MeetLayers";
}
