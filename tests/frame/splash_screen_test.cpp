#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/Vorn_SplashScreen.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/data/Files.h"
#include "platform/scene/Audio.h"
#include "platform/scene/Camera.h"
#include "platform/scene/UI.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

class SplashTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.engine.RegisterScene("MainMenu", []() {});
        RegisterSplash(3, true);
    }

    void RegisterSplash(float waitTime, bool withBar) {
        w.engine.RegisterScene("SplashScreen", [this, waitTime, withBar]() {
            auto* splash = GameObject::Create("Splash")->AddComponent<Vorn_SplashScreen>();
            splash->splashProps.waitTime = waitTime;
            if (withBar) {
                bar = GameObject::Create("Bar")->AddComponent<Image>();
                bar->type = Image::Type::Filled;
                bar->SetFillAmount(0.7f);  // whatever the scene shows, the splash starts it empty
                splash->splashProps.fillBar = bar;
            }
        });
    }

    std::string SavePath() const { return Files::Join(w.data.path, "SavedGame.json"); }
    std::string scene() const { return SceneManager::ActiveSceneName(); }

    // Frames from the splash's start until the bar is full and until the menu is loaded.
    struct Timing { int full = -1, menu = -1; std::vector<float> fills; };
    Timing Run(int maxFrames) {
        Timing t;
        for (int f = 1; f <= maxFrames && t.menu < 0; ++f) {
            w.Step();
            if (scene() == "MainMenu") { t.menu = f; break; }
            if (bar) t.fills.push_back(bar->fillAmount());
            if (t.full < 0 && bar && bar->fillAmount() >= 1) t.full = f;
        }
        return t;
    }

    HeadlessWorld w;
    Ref<Image> bar;
};

}  // namespace

TEST_F(SplashTest, TheBarFillsOverTheWaitAndTheMenuOpensAtAboutThatMoment) {
    for (float waitTime : {3.0f, 1.0f, 0.5f}) {
        RegisterSplash(waitTime, true);
        w.Load("SplashScreen");
        Timing t = Run(600);
        int expected = int(std::lround(waitTime * 60));
        EXPECT_NEAR(t.menu, expected, 2) << waitTime;
        ASSERT_FALSE(t.fills.empty());
        // The two run on the same clock; rounding may leave the bar a hair short
        // of full when the menu comes, never more than a frame's worth.
        if (t.full >= 0) {
            EXPECT_NEAR(t.full, expected, 2) << waitTime;
        }
        EXPECT_GE(t.fills.back(), 1.0f - 1.0f / float(expected)) << waitTime;
        for (size_t i = 1; i < t.fills.size(); ++i) EXPECT_GE(t.fills[i], t.fills[i - 1]);
        EXPECT_NEAR(t.fills[size_t(expected / 2) - 1], 0.5f, 0.02f) << "half full at half time, " << waitTime;
    }
}

TEST_F(SplashTest, TheSaveFileIsReadyBeforeTheWaitBegins) {
    ASSERT_FALSE(Files::Exists(SavePath()));
    w.Load("SplashScreen");
    EXPECT_FALSE(GameManager::Instance().Initialized);
    w.Step();  // Start
    EXPECT_TRUE(Files::Exists(SavePath()));
    EXPECT_TRUE(GameManager::Instance().Initialized);
    EXPECT_EQ(w.log.Count("New Game Creation Successful --> "), 1);
    EXPECT_EQ(scene(), "SplashScreen");
    EXPECT_NEAR(bar->fillAmount(), 1.0f / 180, 1e-4);  // emptied at the start, then one frame's worth
}

TEST_F(SplashTest, StartEndsAnEarlierPauseAndKeepsTheScreenOn) {
    Time::SetTimeScale(0);
    AudioListener::SetPause(true);
    ASSERT_FALSE(w.engine.recordingSystem().neverSleep);
    w.Load("SplashScreen");
    w.Step();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_TRUE(w.engine.recordingSystem().neverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);

    // With the clock running again, the menu follows as usual.
    Timing t = Run(600);
    EXPECT_NEAR(t.menu, 180, 2);
    EXPECT_TRUE(w.engine.recordingSystem().neverSleep);  // for the rest of the run
}

TEST_F(SplashTest, ComingBackLaterInTheSameProcessDoesNotReadTheSaveFileAgain) {
    w.Load("SplashScreen");
    Run(600);
    ASSERT_EQ(scene(), "MainMenu");
    ASSERT_TRUE(Files::Exists(SavePath()));

    // Remove the file: a second load would log and write it again.
    ASSERT_TRUE(Files::Delete(SavePath()));
    int logged = w.log.Count("Successful --> ");
    w.Load("SplashScreen");
    Timing t = Run(600);
    EXPECT_NEAR(t.menu, 180, 2);
    EXPECT_FALSE(Files::Exists(SavePath()));
    EXPECT_EQ(w.log.Count("Successful --> "), logged);
}

TEST_F(SplashTest, AnExistingSaveFileIsLoadedNotReplaced) {
    {
        // An earlier run left a save file; this is a new process.
        Vorn_SaveLoad::LoadProgress();
        w.NewProcess();
    }
    ASSERT_TRUE(Files::Exists(SavePath()));
    w.Load("SplashScreen");
    w.Step();
    EXPECT_EQ(w.log.Count("Game Load Successful --> " + SavePath()), 1);
    EXPECT_EQ(w.log.Count("New Game Creation Successful --> "), 1);  // only the earlier run's
}

TEST_F(SplashTest, WithoutABarTheMenuStillOpens) {
    RegisterSplash(3, false);
    w.Load("SplashScreen");
    Timing t = Run(600);
    EXPECT_TRUE(w.log.Contains("has no fill bar"));
    EXPECT_NEAR(t.menu, 180, 2);
}

TEST_F(SplashTest, ABarRemovedMidWayIsSkipped) {
    w.Load("SplashScreen");
    w.Step(30);
    pz::Destroy(&bar->gameObject());
    Timing t = Run(600);
    EXPECT_FALSE(bar);
    EXPECT_NEAR(30 + t.menu, 180, 2);
}

TEST_F(SplashTest, AWaitTimeOfZeroShowsAFullBarAndMovesOn) {
    RegisterSplash(0, true);
    w.Load("SplashScreen");
    w.Step();
    EXPECT_TRUE(w.log.Contains("waitTime must be above 0"));
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_FALSE(std::isnan(bar->fillAmount()));
    w.Step();
    EXPECT_EQ(scene(), "MainMenu");
}
