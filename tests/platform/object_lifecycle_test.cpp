#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

std::vector<std::string>* gCalls = nullptr;
long long gFrameZero = 0;

// Notes each handler with the frame it ran in, counted from the test's start.
class Newcomer : public Component {
public:
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }

private:
    void note(const char* what) {
        gCalls->push_back(std::string(what) + "@" + std::to_string(Time::frameCount() - gFrameZero));
    }
};

enum class Moment { Start, Update, LateUpdate, Routine };

// Adds a Newcomer to its own object at the chosen moment of frame 1.
class Adder : public Component {
public:
    Moment when = Moment::Start;
    void Start() override {
        if (when == Moment::Start) Add();
        if (when == Moment::Routine) StartCoroutine(AddNextFrame());
    }
    void Update() override { if (when == Moment::Update) Add(); }
    void LateUpdate() override { if (when == Moment::LateUpdate) Add(); }

private:
    void Add() {
        if (added_) return;
        added_ = true;
        gameObject().AddComponent<Newcomer>();
    }
    Routine AddNextFrame() {
        co_await Wait::NextFrame();
        Add();
    }
    bool added_ = false;
};

struct PassCase {
    const char* name;
    Moment when;
    std::vector<std::string> expected;
};

// Every pass runs to the end of the list as it grows: a component added by a
// first-frame handler starts and updates in the same frame; one added later
// in the frame has not started, so its first frame is the next one.
const PassCase kPasses[] = {
    {"added by a first-frame handler", Moment::Start,
     {"Awake@1", "OnEnable@1", "Start@1", "Update@1", "LateUpdate@1", "Update@2", "LateUpdate@2"}},
    {"added by a per-frame handler", Moment::Update,
     {"Awake@1", "OnEnable@1", "Start@2", "Update@2", "LateUpdate@2"}},
    {"added by a late handler", Moment::LateUpdate,
     {"Awake@1", "OnEnable@1", "Start@2", "Update@2", "LateUpdate@2"}},
    {"added by a routine", Moment::Routine,
     {"Awake@2", "OnEnable@2", "Start@3", "Update@3", "LateUpdate@3"}},
};

TEST(HandlerPassesTest, AComponentAddedDuringAPassIsCalledInThatPassWhenItQualifies) {
    for (const auto& c : kPasses) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        gCalls = &calls;
        {
            HeadlessWorld w;
            w.EmptyScene();
            gFrameZero = Time::frameCount();
            GameObject::Create("Host")->AddComponent<Adder>()->when = c.when;
            int frames = c.when == Moment::Routine ? 3 : 2;
            w.Step(frames);
            EXPECT_EQ(calls, c.expected);
        }
        gCalls = nullptr;
    }
}

}  // namespace
