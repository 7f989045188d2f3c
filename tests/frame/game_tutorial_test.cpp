/*
 * Tests GameTutorial, which shows a row of messages one at a time and moves on when the game
 * reports the current one as done. The fixture builds a hidden panel with three hidden messages
 * and steps one frame, after which the first message is up. Each test then calls ShowInstruction
 * with message numbers counted from 1 and steps time to see when the next message appears.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/GameTutorial.h"
#include "platform/core/Time.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

class GameTutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.EmptyScene();
        tutorial = GameObject::Create("Tutorial")->AddComponent<GameTutorial>();
        panel = GameObject::Create("Panel");
        panel->SetActive(false);
        tutorial->MsgPanel = panel;
        for (int i = 0; i < 3; ++i) {
            GameObject* msg = GameObject::Create("Msg" + std::to_string(i + 1), panel.get());
            msg->SetActive(false);
            tutorial->Instruction.push_back(msg);
        }
        w.Step();  // Start
    }

    // Which message is on screen: its number, 0 for none.
    int Showing() const {
        // The panel is checked first because a message can keep its own active flag while its
        // parent is hidden.
        if (!panel->activeSelf()) return 0;
        for (int i = 0; i < 3; ++i)
            if (tutorial->Instruction[size_t(i)]->activeSelf()) return i + 1;
        return 0;
    }

    HeadlessWorld w;
    Ref<GameTutorial> tutorial;
    Ref<GameObject> panel;
};

}  // namespace

TEST_F(GameTutorialTest, ReportsInOrderShowTheNextMessageThreeSecondsLater) {
    EXPECT_EQ(Showing(), 1);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        tutorial->ShowInstruction(n);
        EXPECT_EQ(Showing(), 0);
        // 178 frames and then 4 more bracket the wait of three seconds, which is 180 frames at 60
        // per second.
        w.Step(178);
        EXPECT_EQ(Showing(), 0);
        w.Step(4);
        EXPECT_EQ(Showing(), n < 3 ? n + 1 : 0);
    }
    EXPECT_EQ(tutorial->waitingMessage(), 0) << "after the last nothing more";
}

TEST_F(GameTutorialTest, ReportsOutOfOrderOrRepeatedAreIgnored) {
    // Message 1 is waiting, so only a report of 1 counts; numbers outside 1 to 3 are dropped in
    // the same way.
    for (int wrong : {2, 3, 0, -1, 4}) tutorial->ShowInstruction(wrong);
    EXPECT_EQ(Showing(), 1);
    tutorial->ShowInstruction(1);
    tutorial->ShowInstruction(1);  // repeated
    tutorial->ShowInstruction(2);  // message 2 is not on screen yet
    w.StepSeconds(3.1);
    EXPECT_EQ(Showing(), 2);
    EXPECT_EQ(tutorial->waitingMessage(), 2);
}

TEST_F(GameTutorialTest, AReportRestartsAStoppedClockBeforeTheWait) {
    Time::SetTimeScale(0);
    tutorial->ShowInstruction(1);
    EXPECT_EQ(Time::timeScale(), 1);
    w.StepSeconds(3.1);
    EXPECT_EQ(Showing(), 2);
    Time::SetTimeScale(0);
    tutorial->ShowInstruction(2);
    Time::SetTimeScale(0);  // stopped again during the wait: the message waits too
    w.StepSeconds(5);
    EXPECT_EQ(Showing(), 0);
    Time::SetTimeScale(1);
    w.StepSeconds(3.1);
    EXPECT_EQ(Showing(), 3);
}
