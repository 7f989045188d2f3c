/*
 * Starts coroutines on components in a headless world, steps it frame by frame and checks when
 * each one resumes. A Sequencer notes the frame number at its start and after each of its two
 * waits, so the length of marks tells how far it got and the numbers tell when. Between steps the
 * tests change the time scale or stop, cancel, deactivate or destroy, and the engine's
 * routineCount then shows whether anything is still held.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

class Sequencer : public Component {
public:
    std::vector<long long> marks;  // frame numbers at which steps ran
    // Both waits are taken by value so that they live in the coroutine's own frame; a reference to
    // a temporary such as Wait::NextFrame() would dangle once the routine is suspended.
    Routine Run(Wait first, Wait second) {
        marks.push_back(Time::frameCount());
        co_await std::move(first);
        marks.push_back(Time::frameCount());
        co_await std::move(second);
        marks.push_back(Time::frameCount());
    }
};

struct RoutineTest : ::testing::Test {
    HeadlessWorld w;
    Sequencer* seq = nullptr;
    void SetUp() override {
        w.EmptyScene();
        seq = GameObject::Create("Seq")->AddComponent<Sequencer>();
    }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    seq->StartCoroutine(seq->Run(Wait::NextFrame(), Wait::NextFrame()));
    ASSERT_EQ(seq->marks.size(), 1u);
    long long f0 = seq->marks[0];
    w.Step();
    w.Step();
    EXPECT_EQ(seq->marks, (std::vector<long long>{f0, f0 + 1, f0 + 2}));
}

TEST_F(RoutineTest, GameSecondsFollowTheTimeScaleAndRealSecondsDoNot) {
    struct Case { Wait wait; float scale; int frames; bool done; };
    // Thirty frames make half a second, so 29 fall just short, and at scale 2 fifteen are enough.
    // At scale 0 the game clock stands still even for 120 frames, while real seconds still run out
    // at 30.
    std::vector<Case> cases = {
        {Wait::Seconds(0.5), 1, 29, false}, {Wait::Seconds(0.5), 1, 30, true},
        {Wait::Seconds(0.5), 0, 120, false}, {Wait::RealSeconds(0.5), 0, 30, true},
        {Wait::Seconds(0.5), 2, 15, true}, {Wait::Seconds(0), 1, 1, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        auto* s = GameObject::Create("S" + std::to_string(i))->AddComponent<Sequencer>();
        Time::SetTimeScale(cases[i].scale);
        // The second wait outlasts every case here, so a second mark can only mean that the first
        // wait ended.
        s->StartCoroutine(s->Run(cases[i].wait, Wait::Seconds(1000)));
        w.Step(cases[i].frames);
        EXPECT_EQ(s->marks.size() >= 2, cases[i].done) << "case " << i;
        Time::SetTimeScale(1);
    }
}

TEST_F(RoutineTest, UntilWaitsForItsCondition) {
    bool open = false;
    seq->StartCoroutine(seq->Run(Wait::Until([&] { return open; }), Wait::NextFrame()));
    w.Step(5);
    EXPECT_EQ(seq->marks.size(), 1u);
    open = true;
    w.Step();
    EXPECT_EQ(seq->marks.size(), 2u);
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
    seq->StartCoroutine(seq->Run(Wait::NextFrame(), Wait::NextFrame()));
    seq->gameObject().SetActive(false);
    seq->gameObject().SetActive(true);
    // Three frames would have brought all three marks had switching the object back on revived the
    // routine.
    w.Step(3);
    EXPECT_EQ(seq->marks.size(), 1u);

    auto* other = GameObject::Create("Other")->AddComponent<Sequencer>();
    other->StartCoroutine(other->Run(Wait::Seconds(0.1), Wait::NextFrame()));
    Destroy(&other->gameObject());
    w.Step(20);  // no crash, nothing resumed on a freed object
    EXPECT_EQ(w.engine.routineCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndDoesNothing) {
    seq->gameObject().SetActive(false);
    // Id 0 stands for no routine. Run has been called here and still left no mark, so the body
    // begins only when StartCoroutine accepts it.
    EXPECT_EQ(seq->StartCoroutine(seq->Run(Wait::NextFrame(), Wait::NextFrame())), 0u);
    EXPECT_TRUE(seq->marks.empty());
    EXPECT_TRUE(w.log.Contains("inactive"));
}

TEST_F(RoutineTest, InvokeAndInvokeRepeatingUseTheGameClock) {
    int once = 0, repeated = 0;
    seq->Invoke([&] { once++; }, 0.5f);
    seq->InvokeRepeating([&] { repeated++; }, 0.0f, 0.25f);
    // Repeats fall at about 0, 0.25, 0.5, 0.75 and 1.0 s; the sixth, at 1.25 s, lies beyond the
    // 1.1 s stepped.
    w.StepSeconds(1.1);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 5);  // from the next frame on, every 0.25 s
    seq->CancelInvoke();
    w.StepSeconds(1.0);
    EXPECT_EQ(repeated, 5);
}

// CancelInvoke is about the delayed and repeating calls alone: a routine the
// component started itself keeps running through it.
TEST_F(RoutineTest, CancelInvokeLeavesTheComponentsOwnRoutinesRunning) {
    int delayed = 0;
    seq->StartCoroutine(seq->Run(Wait::NextFrame(), Wait::Seconds(0.5)));
    seq->Invoke([&] { delayed++; }, 0.25f);
    seq->CancelInvoke();
    w.StepSeconds(1.0);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(seq->marks.size(), 3u);  // began, after the next frame, after the half second
    EXPECT_EQ(w.engine.routineCount(), 0u);
}

TEST_F(RoutineTest, StopCoroutineStopsOnlyThatOne) {
    auto a = seq->StartCoroutine(seq->Run(Wait::NextFrame(), Wait::NextFrame()));
    auto* other = GameObject::Create("B")->AddComponent<Sequencer>();
    other->StartCoroutine(other->Run(Wait::NextFrame(), Wait::NextFrame()));
    seq->StopCoroutine(a);
    w.Step(2);
    EXPECT_EQ(seq->marks.size(), 1u);
    EXPECT_EQ(other->marks.size(), 3u);
}

// Within one pass over the routines: one stopped by an earlier one does not
// run, and one started by an earlier one waits for the next frame.
TEST_F(RoutineTest, APassSkipsARoutineStoppedInItAndLeavesOneStartedInItForLater) {
    auto* victim = GameObject::Create("Victim")->AddComponent<Sequencer>();
    auto* late = GameObject::Create("Late")->AddComponent<Sequencer>();
    RoutineId victimId = 0;
    // The body reads its captures through the lambda object, so stopper must be a named local that
    // outlives the routine. victimId is captured by reference because it is only assigned after
    // this routine has started.
    auto stopper = [&]() -> Routine {
        co_await Wait::NextFrame();
        victim->StopCoroutine(victimId);
        late->StartCoroutine(late->Run(Wait::NextFrame(), Wait::NextFrame()));
    };
    long long start = Time::frameCount();
    // Started before the victim so that it comes first in the pass; the other way round the victim
    // would resume once before being stopped.
    seq->StartCoroutine(stopper());
    victimId = victim->StartCoroutine(victim->Run(Wait::NextFrame(), Wait::NextFrame()));
    w.Step(3);
    EXPECT_EQ(victim->marks, (std::vector<long long>{start}));
    EXPECT_EQ(late->marks, (std::vector<long long>{start + 1, start + 2, start + 3}));
    EXPECT_EQ(w.engine.routineCount(), 0u);
}

}  // namespace
