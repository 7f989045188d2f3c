/*
 * Asks for web addresses and purchases through the application calls and checks that a
 * multiplication question stands in between. The gate is an object in the scene, found by type and
 * worked through its buttons, whose names end in the number they show. The right product lets the
 * request through, while closing the gate or a third wrong answer drops it. The system here only
 * records the addresses it is told to open, so the tests can read what got past the gate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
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
        w.EmptyScene();
        // Installed after the scene is emptied, so each test starts with the gate in force but
        // none on screen.
        parts::InstallGrownUpGate();
    }
    const std::vector<std::string>& opened() { return w.engine.recordingSystem().openedUrls; }
    GrownUpGate* gate() { return w.engine.FindObjectOfType<GrownUpGate>(); }
    std::string Shown(const std::string& path) { return w.Find(path)->GetComponent<Text>()->text; }
    // Taps the button a script would: the one named after the number.
    void Tap(int value) {
        w.Click("GrownUpGate/Panel/Answer" + std::to_string(value));
        w.Step();
    }
    int AWrongAnswer() {
        // Two of the three choices are wrong; -1 would mean the gate offers no wrong one, and no
        // button goes by that number.
        for (int c : gate()->choices())
            if (c != gate()->rightAnswer()) return c;
        return -1;
    }
    HeadlessWorld w;
};

TEST_F(GrownUpGateTest, OpensOnlyForTheRightProductAndShowsTheHost) {
    Application::OpenURL("https://store.example:8443/details?id=a");
    w.Step();
    ASSERT_TRUE(gate());
    // The call alone opens nothing; the address has to wait for the answer.
    EXPECT_TRUE(opened().empty());
    // The port is left out of the line shown, yet the address opened in the end is the whole one,
    // port and query included.
    EXPECT_EQ(Shown("GrownUpGate/Panel/Destination"), "Opens: store.example");

    // The question as a script prints it, and three different numbers to tap, one right.
    std::string q = Shown("GrownUpGate/Panel/Question");
    int a = 0, b = 0;
    // The escaped bytes are the UTF-8 multiplication sign. A result of 2 means that both factors
    // were read, so a * b can be checked against the gate's own answer.
    ASSERT_EQ(std::sscanf(q.c_str(), "What is %d \xC3\x97 %d?", &a, &b), 2) << q;
    EXPECT_EQ(gate()->rightAnswer(), a * b);
    std::vector<int> choices = gate()->choices();
    ASSERT_EQ(choices.size(), 3u);
    // A set drops duplicates, so a size of 3 proves that the numbers differ.
    EXPECT_EQ(std::set<int>(choices.begin(), choices.end()).size(), 3u);
    EXPECT_NE(std::find(choices.begin(), choices.end(), a * b), choices.end());
    for (int c : choices) EXPECT_EQ(Shown("GrownUpGate/Panel/Answer" + std::to_string(c) + "/Label"), std::to_string(c));

    Tap(a * b);
    EXPECT_EQ(opened(), std::vector<std::string>{"https://store.example:8443/details?id=a"});
    EXPECT_FALSE(gate());
    EXPECT_TRUE(w.log.Contains("Grown-up gate: answered"));
}

TEST_F(GrownUpGateTest, AWrongAnswerAsksAgainAndTheThirdClosesIt) {
    Application::OpenURL("https://store.example/x");
    w.Step();
    std::set<std::string> questions;
    for (int tries = 1; tries <= 2; ++tries) {
        questions.insert(Shown("GrownUpGate/Panel/Question"));
        Tap(AWrongAnswer());
        // The gate stays for the first two wrong answers, with a line of feedback; the third,
        // after the loop, closes it.
        ASSERT_TRUE(gate()) << "closed after " << tries << " wrong answers";
        EXPECT_EQ(gate()->wrongAnswers(), tries);
        EXPECT_FALSE(Shown("GrownUpGate/Panel/Feedback").empty());
    }
    Tap(AWrongAnswer());
    EXPECT_FALSE(gate());
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(w.log.Contains("Grown-up gate: closed; not opening https://store.example/x"));

    // Every gate brings questions of its own: a child cannot learn one by heart.
    for (int i = 0; i < 8; ++i) {
        Application::OpenURL("https://store.example/y");
        w.Step();
        questions.insert(Shown("GrownUpGate/Panel/Question"));
        w.Click("GrownUpGate/Panel/CloseButton");
        w.Step();
    }
    // Up to ten questions were collected, two from the first gate and one from each of the eight
    // after it. Asking for only four different ones leaves room for chance repeats.
    EXPECT_GE(questions.size(), 4u);
}

TEST_F(GrownUpGateTest, ClosingOpensNothingAndTheGameUnderneathGetsNoPress) {
    bool pressedUnderneath = false;
    auto* under = GameObject::Create("Under");
    auto* img = under->AddComponent<Image>();
    // The button underneath spans 1280 by 720, so the press at 40, 40 would reach it if the gate's
    // cover let it through.
    img->size = {1280, 720};
    under->AddComponent<Button>()->AddListener([&] { pressedUnderneath = true; });
    Application::OpenURL("https://studio.example/privacy");
    w.Step();
    w.Press({40, 40});  // beside the panel, on the dim cover
    w.Release();
    w.Click("GrownUpGate/Panel/CloseButton");
    w.Step();
    EXPECT_FALSE(gate());
    EXPECT_TRUE(opened().empty());
    EXPECT_FALSE(pressedUnderneath);
    EXPECT_TRUE(w.log.Contains("Grown-up gate: closed; not opening https://studio.example/privacy"));
}

TEST_F(GrownUpGateTest, APausedGameStillLetsAGrownUpThrough) {
    // Game time stands still at scale 0, so the gate has to appear and take its answer without it.
    Time::SetTimeScale(0);  // the store panel pauses the game
    Application::OpenURL("https://store.example/x");
    w.Step();
    Tap(gate()->rightAnswer());
    EXPECT_EQ(opened().size(), 1u);
}

TEST_F(GrownUpGateTest, OneGateAtATimeForTheLatestRequest) {
    Application::OpenURL("https://a.example/");
    w.Step();
    // The second request comes while the first gate is still open. It takes its place, and the
    // first address is dropped: only the second is opened.
    Application::OpenURL("https://b.example/");
    w.Step();
    EXPECT_EQ(w.engine.FindObjectsOfType<GrownUpGate>().size(), 1u);
    EXPECT_EQ(Shown("GrownUpGate/Panel/Destination"), "Opens: b.example");
    Tap(gate()->rightAnswer());
    EXPECT_EQ(opened(), std::vector<std::string>{"https://b.example/"});
}

TEST_F(GrownUpGateTest, AnAddressThatCannotLeaveNeedsNoGate) {
    Application::OpenURL("file:///etc/passwd");  // the system refuses it with its own line
    w.Step();
    EXPECT_FALSE(gate());
}

TEST_F(GrownUpGateTest, PurchasesAskTheSameGateWithTheirOwnLine) {
    int bought = 0;
    Application::AskGrownUp("Buy this chef", [&] { ++bought; });
    w.Step();
    ASSERT_TRUE(gate());
    EXPECT_EQ(Shown("GrownUpGate/Panel/Destination"), "Buy this chef");
    w.Click("GrownUpGate/Panel/CloseButton");
    w.Step();
    EXPECT_EQ(bought, 0);
    EXPECT_TRUE(w.log.Contains("Grown-up gate: closed; not opening Buy this chef"));

    // A refused purchase leaves nothing behind: asking again brings a new gate, and the right
    // answer runs the callback once.
    Application::AskGrownUp("Buy this chef", [&] { ++bought; });
    w.Step();
    Tap(gate()->rightAnswer());
    EXPECT_EQ(bought, 1);
}

TEST_F(GrownUpGateTest, TheSettingTurnsItOff) {
    PromotionSettings::Current().grownUpGate = false;
    // SetUp has already installed the gate with the setting as it was, so it is installed again
    // after the change.
    parts::InstallGrownUpGate();
    Application::OpenURL("https://a.example/");
    // No frame is stepped before this check: with the gate off, the address opens within the call
    // itself, and so does the purchase below.
    EXPECT_EQ(opened().size(), 1u);
    int bought = 0;
    Application::AskGrownUp("No more ads", [&] { ++bought; });
    EXPECT_EQ(bought, 1);
    EXPECT_FALSE(gate());
}

TEST(GrownUpGateDestination, TheHostOfAnAddressOrTheLineItself) {
    struct Case { const char* target; const char* shown; };
    // What is shown must be the host that would really be visited. User details before the @ and
    // the port after it are cut off, so the third case gives evil.example. In the fourth the host
    // has to end at the question mark, as stopping at the next slash would show a.example?q=
    // instead. A line that is no address comes back whole.
    const Case cases[] = {
        {"https://store.example/details?id=a", "store.example"},
        {"http://games.example", "games.example"},
        {"https://user:pw@evil.example:99/x", "evil.example"},
        {"https://a.example?q=/b", "a.example"},
        {"https://a.example#frag", "a.example"},
        {"Buy this chef", "Buy this chef"},
    };
    for (const Case& c : cases) EXPECT_EQ(GrownUpGate::Destination(c.target), c.shown) << c.target;
}

}  // namespace
