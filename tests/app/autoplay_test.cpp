#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Autoplay.h"
#include "app/Monkey.h"
#include "app/Services.h"
#include "frame/BgSoundController.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Scene.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/scene/UI.h"
#include "scenes/GameScenes.h"
#include "script/Options.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"
#include "support/HeadlessWorld.h"
#include "support/SaveFile.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

struct AutoplayRun {
    explicit AutoplayRun(int pizzas) : play(pizzas, out, err) {
        w.engine.assetsFolder = PIZZA_SOURCE_DIR "/assets";  // the shipped ad settings and test units
        InstallServices(w.engine);
        RegisterGameScenes(w.engine);
    }

    // Plays from `scene` until the autoplay is done or `seconds` of game time
    // have gone, counting the full-screen ads that came up on the way.
    Autoplay::Status Run(const std::string& scene, double seconds) {
        w.engine.LoadScene(scene);
        double t = 0;
        Autoplay::Status status = Autoplay::Status::NeedsFrame;
        bool adUp = false;
        for (; t < seconds && status == Autoplay::Status::NeedsFrame; t += HeadlessWorld::kFrame) {
            status = play.BeforeFrame(w.engine, t);
            w.engine.Step(HeadlessWorld::kFrame);
            if (AdNetworks::FullScreenAdShowing() && !adUp) fullScreenAds++;
            adUp = AdNetworks::FullScreenAdShowing();
        }
        return status;
    }
    int fullScreenAds = 0;

    HeadlessWorld w;
    std::ostringstream out, err;
    Autoplay play;
};

}  // namespace

TEST(Autoplay, OnePizzaFromTheConsentDialogToTheSavedCoins) {
    AutoplayRun run(1);
    ASSERT_EQ(run.Run("Consent", 600), Autoplay::Status::Finished) << run.out.str() << run.err.str();
    EXPECT_EQ(run.play.exitCode(), 0);
    EXPECT_EQ(pz::test::SavedCoins(), 300);
    std::string lines = run.out.str();
    for (const char* scene : {"Consent", "SplashScreen", "MainMenu", "Selection", "ProductSelection", "Prepation",
                              "Cooking", "MeetLayers"})
        EXPECT_NE(lines.find(std::string("pizza 1: ") + scene + "\n"), std::string::npos) << scene << "\n" << lines;
    EXPECT_NE(lines.find("autoplay: pizza 1: coins 300 saved, resident "), std::string::npos) << lines;
    EXPECT_NE(lines.find("autoplay: coins 300 saved after 1 pizza\n"), std::string::npos) << lines;
    // The game asks at five stations; at most 90 s apart, two of them get one.
    EXPECT_GE(run.fullScreenAds, 1);
    EXPECT_LE(run.fullScreenAds, 2);
}

TEST(Autoplay, ThreePizzasInARowEachWithTheNextOpenKind) {
    AutoplayRun run(3);
    ASSERT_EQ(run.Run("Consent", 1800), Autoplay::Status::Finished) << run.out.str() << run.err.str();
    EXPECT_EQ(pz::test::SavedCoins(), 900);
    EXPECT_EQ(run.play.pizzasMade(), 3);
    std::string lines = run.out.str();
    // Two kinds are open on a new game: they take turns.
    for (const char* kind : {"pizza 1: kind 1\n", "pizza 2: kind 2\n", "pizza 3: kind 1\n"})
        EXPECT_NE(lines.find(kind), std::string::npos) << kind << lines;
    EXPECT_NE(lines.find("pizza 3: MeetLayers"), std::string::npos);
}

TEST(Autoplay, AChainThatCannotGoOnIsReportedWhereItStuck) {
    AutoplayRun run(1);
    // A cooking station whose stove control never shows.
    run.w.engine.RegisterScene("Cooking", [] { GameObject::Create("Empty"); });
    auto status = run.Run("Cooking", 120);
    EXPECT_EQ(status, Autoplay::Status::Failed);
    EXPECT_EQ(run.play.exitCode(), 1);
    EXPECT_NE(run.out.str().find("autoplay: stuck in Cooking"), std::string::npos) << run.out.str();
    EXPECT_NE(run.err.str().find("tap Canvas/CookingPanel/StoveButton"), std::string::npos) << run.err.str();
}

// Taps that lead nowhere do not keep a step alive: with every kind locked the
// choice is tapped in vain, and 60 s after the step began the run ends.
TEST(Autoplay, AStepThatTapsInVainIsStuckSixtySecondsAfterItBegan) {
    AutoplayRun run(1);
    SaveData::Instance().pizzaProps.assign(6, PizzaProps{true});
    Vorn_SaveLoad::SaveProgress();
    GameManager::Instance().Initialized = true;
    auto status = run.Run("Selection", 200);
    EXPECT_EQ(status, Autoplay::Status::Failed) << run.out.str();
    EXPECT_EQ(run.play.exitCode(), 1);
    EXPECT_NE(run.out.str().find("autoplay: stuck in Selection"), std::string::npos) << run.out.str();
    EXPECT_NE(run.err.str().find("autoplay: stuck in Selection after 60 s: "), std::string::npos) << run.err.str();
}

namespace {

// The monkey on a scene of its own, until it is done or `seconds` have gone.
Monkey::Status RunMonkey(HeadlessWorld& w, Monkey& monkey, double seconds) {
    Monkey::Status status = Monkey::Status::NeedsFrame;
    for (double t = 0; t < seconds && status == Monkey::Status::NeedsFrame; t += HeadlessWorld::kFrame) {
        status = monkey.BeforeFrame(w.engine, t);
        w.engine.Step(HeadlessWorld::kFrame);
    }
    return status;
}

}  // namespace

// A screen with a button a child can press is never a soft lock; one whose
// only button is covered by a panel, or gone, is after 10 s, and the report
// names the seed that plays the run again.
TEST(Monkey, ASoftLockIsAScreenWithoutAUsableControlForTenSeconds) {
    struct Case { const char* what; bool covered, disabled, locked; };
    const Case cases[] = {
        {"a button", false, false, false},
        {"a button under a panel", true, false, false},
        {"a button that takes no press", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessWorld w;
        w.EmptyScene();
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        auto* go = GameObject::Create("Play", canvas);
        go->AddComponent<Image>()->size = {200, 100};
        auto* button = go->AddComponent<Button>();
        button->interactable = !c.disabled;
        if (c.covered) {
            auto* panel = GameObject::Create("Panel", canvas);
            panel->AddComponent<Image>()->size = {4000, 4000};
        }
        w.Step();
        bool locked = c.locked || c.covered;
        EXPECT_EQ(Monkey::HasUsableControl(w.engine), !locked);
        std::ostringstream out, err;
        Monkey monkey(30, 77, out, err);
        Monkey::Status status = RunMonkey(w, monkey, 40);
        EXPECT_EQ(status, locked ? Monkey::Status::Failed : Monkey::Status::Finished) << err.str();
        if (locked) {
            EXPECT_EQ(monkey.exitCode(), 1);
            EXPECT_NE(err.str().find("monkey: seed 77: a soft lock"), std::string::npos) << err.str();
            EXPECT_NE(err.str().find(" at 10."), std::string::npos) << err.str();
        } else {
            EXPECT_NE(out.str().find("no fault"), std::string::npos) << out.str();
        }
    }
}

// A save file torn by something else is found at the next scene change or at the end.
TEST(Monkey, ASaveFileThatIsNotWholeFailsTheRun) {
    HeadlessWorld w;
    w.EmptyScene();
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject::Create("Play", canvas)->AddComponent<Image>()->size = {200, 100};
    canvas->child(0)->AddComponent<Button>();
    std::string error;
    ASSERT_TRUE(Files::WriteAllTextAtomic(Vorn_SaveLoad::filePath(), "{\"Coins\": 30", error)) << error;
    std::ostringstream out, err;
    Monkey monkey(5, 3, out, err);
    EXPECT_EQ(RunMonkey(w, monkey, 10), Monkey::Status::Failed);
    EXPECT_NE(err.str().find("monkey: seed 3: the save file is not whole"), std::string::npos) << err.str();
}
