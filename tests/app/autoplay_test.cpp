#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Autoplay.h"
#include "app/Services.h"
#include "frame/BgSoundController.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Scene.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "scenes/GameScenes.h"
#include "script/Options.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

struct AutoplayRun {
    explicit AutoplayRun(int pizzas) : play(pizzas, out, err) {
        GameManager::ResetForTests();
        SaveData::ResetForTests();
        Vorn_SaveLoad::ResetForTests();
        BgSoundController::ResetForTests();
        w.engine.assetsFolder = PIZZA_SOURCE_DIR "/assets";  // the shipped ad settings and test units
        InstallServices(w.engine);
        RegisterGameScenes(w.engine);
    }
    ~AutoplayRun() { Vorn_SaveLoad::ResetForTests(); }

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
    int FileCoins() const {
        std::string text, error;
        if (!Files::ReadAllText(Vorn_SaveLoad::filePath(), text, error)) return -1;
        return nlohmann::ordered_json::parse(text).value("Coins", -1);
    }

    HeadlessWorld w;
    std::ostringstream out, err;
    Autoplay play;
};

}  // namespace

TEST(Autoplay, OnePizzaFromTheConsentDialogToTheSavedCoins) {
    AutoplayRun run(1);
    ASSERT_EQ(run.Run("Consent", 600), Autoplay::Status::Finished) << run.out.str() << run.err.str();
    EXPECT_EQ(run.play.exitCode(), 0);
    EXPECT_EQ(run.FileCoins(), 300);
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
    EXPECT_EQ(run.FileCoins(), 900);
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
