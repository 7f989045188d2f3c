#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "frame/SceneLoading.h"
#include "platform/scene/UI.h"

using namespace pz;

namespace {

TEST(SceneLoadingText, WholePercentUpToNinetyThenHundred) {
    struct Case { float p; const char* text; };
    const Case cases[] = {{0, "0%"}, {0.005f, "0%"}, {0.25f, "25%"}, {0.5f, "50%"}, {0.899f, "89%"},
                          {0.9f, "100%"}, {0.95f, "100%"}, {1, "100%"}};
    for (const Case& c : cases) EXPECT_EQ(SceneLoading::ProgressText(c.p), c.text) << "p=" << c.p;
}

struct Owner : Component {};

struct SceneLoadingTest : test::FrameTest {
    Ref<Text> text;
    Ref<Image> bar;
    Ref<Owner> owner;

    // The target takes ten preparation steps of 5 ms each; the engine gives
    // preparation 8 ms a frame, so the progress climbs over several frames.
    void SetUpLoad() {
        w.engine.preloadTasks = [](Scene&) {
            return std::vector<std::function<void()>>(10, [] {
                auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
                while (std::chrono::steady_clock::now() < until) {
                }
            });
        };
        Target("Next");
        Open("Here", [this] {
            GameObject* go = GameObject::Create("Loader");
            owner = go->AddComponent<Owner>();
            text = go->AddComponent<Text>();
            bar = GameObject::Create("Bar")->AddComponent<Image>();
            bar->SetFillAmount(0.3f);
        });
    }
    // Texts and fills seen, frame by frame, until the scene changes.
    struct Seen { std::vector<std::string> texts; std::vector<float> fills; };
    Seen RunUntilLoaded(int maxFrames = 40) {
        Seen s;
        for (int i = 0; i < maxFrames && scene() == "Here"; ++i) {
            if (text) { s.texts.push_back(text->text); s.fills.push_back(bar->fillAmount()); }
            w.Step();
        }
        return s;
    }
};

TEST_F(SceneLoadingTest, PercentClimbsInWholeNumbers) {
    SetUpLoad();
    owner->StartCoroutine(SceneLoading::Run("Next", {text, bar, true}));
    Seen s = RunUntilLoaded();
    ASSERT_EQ(scene(), "Next");
    ASSERT_GE(s.texts.size(), 3u);
    EXPECT_EQ(s.texts.front(), "0%");
    // The engine activates the scene in the frame its preparation ends, so the
    // last value seen may be below 90; "100%" always comes with a full bar.
    for (size_t i = 0; i < s.texts.size(); ++i)
        if (s.texts[i] == "100%") {
            EXPECT_FLOAT_EQ(s.fills[i], 1.0f);
        }
    EXPECT_GT(std::stoi(s.texts.back()), 0);
    int last = -1;
    for (const std::string& t : s.texts) {
        ASSERT_EQ(t.back(), '%') << t;
        int n = std::stoi(t);
        EXPECT_TRUE(n < 90 || n == 100) << "never a value between 90 and 100: " << t;
        EXPECT_GE(n, last) << t;
        last = n;
    }
    // The bar follows the progress on the way.
    for (size_t i = 0; i < s.texts.size(); ++i)
        if (s.texts[i] != "100%") {
            EXPECT_NEAR(s.fills[i] * 100, std::stof(s.texts[i]), 1.0f) << s.texts[i];
        }
}

TEST_F(SceneLoadingTest, LevelSelectionBarStaysUntilNinety) {
    SetUpLoad();
    owner->StartCoroutine(SceneLoading::Run("Next", {text, bar, false}));
    Seen s = RunUntilLoaded();
    ASSERT_EQ(scene(), "Next");
    for (size_t i = 0; i < s.texts.size(); ++i)
        EXPECT_FLOAT_EQ(s.fills[i], s.texts[i] == "100%" ? 1.0f : 0.3f) << s.texts[i];
}

TEST_F(SceneLoadingTest, PreludeRunsFirstAndItsWaitHoldsTheLoad) {
    SetUpLoad();
    int preludes = 0;
    owner->StartCoroutine(SceneLoading::Run("Next", {text, bar, true}, [&] { ++preludes; }, Wait::RealSeconds(1)));
    EXPECT_EQ(preludes, 1);
    w.StepSeconds(0.9);
    EXPECT_EQ(scene(), "Here");
    EXPECT_EQ(text->text, "");  // nothing written before the load starts
    RunUntilLoaded();
    EXPECT_EQ(scene(), "Next");
    EXPECT_EQ(preludes, 1);
}

}  // namespace
