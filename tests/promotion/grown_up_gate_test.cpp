#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/scene/UI.h"
#include "platform/services/System.h"
#include "promotion/GrownUpGate.h"
#include "promotion/PromotionSettings.h"
#include "scenes/PromotionParts.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

class GrownUpGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        PromotionSettings::ResetForTests();
        w.EmptyScene();
        parts::InstallGrownUpGate();
    }
    void TearDown() override {
        Application::SetUrlGate(nullptr);
        PromotionSettings::ResetForTests();
    }
    const std::vector<std::string>& opened() { return w.engine.recordingSystem().openedUrls; }
    GrownUpGate* gate() { return w.engine.FindObjectOfType<GrownUpGate>(); }
    // The hold button's middle on the screen (the panel sits in the middle).
    void HoldFor(double seconds) {
        w.Press({640 - 80, 360 - 60});
        w.StepSeconds(seconds);
        w.Release();
        w.Step();
    }
    HeadlessWorld w;
};

TEST_F(GrownUpGateTest, OpensOnlyAfterAGrownUpHeldTheButtonForThreeSeconds) {
    Application::OpenURL("https://store.example/details?id=a");
    w.Step();
    ASSERT_TRUE(gate());
    EXPECT_TRUE(opened().empty());

    HoldFor(1.5);  // a child's press: let go too soon, and it starts over
    EXPECT_TRUE(opened().empty());
    ASSERT_TRUE(gate());
    EXPECT_EQ(gate()->held(), 0);
    EXPECT_FLOAT_EQ(gate()->holdFill->fillAmount(), 0);

    HoldFor(3.1);
    EXPECT_EQ(opened(), std::vector<std::string>{"https://store.example/details?id=a"});
    w.Step();
    EXPECT_FALSE(gate());
    EXPECT_TRUE(w.log.Contains("Grown-up gate: answered"));
}

TEST_F(GrownUpGateTest, ClosingOpensNothingAndTheGameUnderneathGetsNoPress) {
    bool pressedUnderneath = false;
    auto* under = GameObject::Create("Under");
    auto* img = under->AddComponent<Image>();
    img->size = {1280, 720};
    under->AddComponent<Button>()->AddListener([&] { pressedUnderneath = true; });
    Application::OpenURL("https://studio.example/privacy");
    w.Step();
    w.Click("GrownUpGate/Panel/HoldButton");
    w.Click("GrownUpGate/Panel/CloseButton");
    w.Step();
    EXPECT_FALSE(gate());
    EXPECT_TRUE(opened().empty());
    EXPECT_FALSE(pressedUnderneath);
    EXPECT_TRUE(w.log.Contains("Grown-up gate: closed; not opening https://studio.example/privacy"));
}

TEST_F(GrownUpGateTest, APausedGameStillLetsAGrownUpThrough) {
    Time::SetTimeScale(0);  // the store panel pauses the game
    Application::OpenURL("https://store.example/x");
    w.Step();
    HoldFor(3.1);
    EXPECT_EQ(opened().size(), 1u);
    Time::SetTimeScale(1);
}

TEST_F(GrownUpGateTest, OneGateAtATimeForTheLatestAddress) {
    Application::OpenURL("https://a.example/");
    w.Step();
    Application::OpenURL("https://b.example/");
    w.Step();
    EXPECT_EQ(w.engine.FindObjectsOfType<GrownUpGate>().size(), 1u);
    HoldFor(3.1);
    EXPECT_EQ(opened(), std::vector<std::string>{"https://b.example/"});
}

TEST_F(GrownUpGateTest, AnAddressThatCannotLeaveNeedsNoGate) {
    Application::OpenURL("file:///etc/passwd");  // the system refuses it with its own line
    w.Step();
    EXPECT_FALSE(gate());
}

TEST_F(GrownUpGateTest, TheSettingTurnsItOff) {
    PromotionSettings::Current().grownUpGate = false;
    parts::InstallGrownUpGate();
    Application::OpenURL("https://a.example/");
    EXPECT_EQ(opened().size(), 1u);
    EXPECT_FALSE(gate());
}

}  // namespace
