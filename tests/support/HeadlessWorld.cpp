/*
 * Runs an engine without a window for tests, one fixed frame at a time on the caller's thread.
 * Waiting, loading and input all come down to Step, so game time moves only when a test asks for
 * it. The pointer helpers build a gesture and hand it to Play, which alternates feeding the input
 * driver with stepping the engine.
 */
#include "support/HeadlessWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/core/ProcessState.h"

namespace pz::test {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path() / ("pizza-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(base);
    path = base.string();
}

TempDir::~TempDir() {
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the whole test run.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

FreshProcess::FreshProcess() { ProcessState::ResetAll(); }

// The engine is declared before the folder, so it gets the path here, once both exist.
HeadlessWorld::HeadlessWorld() { engine.SetDataFolder(data.path); }

void HeadlessWorld::NewProcess() { ProcessState::ResetAll(); }

void HeadlessWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
}

// Rounds to the nearest frame, so a quotient just under 30 for 0.5 s still gives 30; 0.008 s gives
// none.
void HeadlessWorld::StepSeconds(double seconds) { Step(int(std::llround(seconds / kFrame))); }

bool HeadlessWorld::StepUntil(const std::function<bool()>& done, double seconds) {
    // The condition is checked before each frame, so one that already holds costs no frame; the
    // default 10 s allows 600.
    for (long long i = 0, frames = std::llround(seconds / kFrame); i < frames && !done(); ++i) Step();
    return done();
}

bool HeadlessWorld::StepUntilInRealTime(const std::function<bool()>& done, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Step();
        std::this_thread::yield();
    }
    return true;
}

void HeadlessWorld::Load(const std::string& scene) {
    engine.LoadScene(scene);
    Step();
}

Scene& HeadlessWorld::EmptyScene(const std::string& name) {
    if (!engine.HasScene(name)) engine.RegisterScene(name, []() {});
    Load(name);
    return *engine.activeScene();
}

GameObject* HeadlessWorld::Find(const std::string& path) const {
    GameObject* g = ResolvePath(engine, path);
    // EXPECT records the failure but lets the test go on, so callers must handle null.
    EXPECT_NE(g, nullptr) << "no object at " << path;
    return g;
}

void HeadlessWorld::Play(const Gesture& gesture, const std::function<void(std::size_t)>& afterFrame) {
    input_.Play(gesture);
    while (input_.Feed(engine)) {
        Step();
        if (afterFrame) afterFrame(input_.played());
    }
}

void HeadlessWorld::Press(Vector2 s) { Play(Gestures::Press(s)); }
void HeadlessWorld::Move(Vector2 s) { Play(Gestures::Move(s)); }
void HeadlessWorld::Release() { Play(Gestures::Release()); }

void HeadlessWorld::Click(const std::string& path) {
    if (GameObject* g = Find(path)) Play(Gestures::Tap(*g));
}

void HeadlessWorld::Drag(const std::string& from, const std::string& to) {
    GameObject* a = Find(from);
    GameObject* b = Find(to);
    if (a && b) Drag(*a, *b);
}

void HeadlessWorld::Drag(GameObject& from, GameObject& to) { Play(Gestures::Drag(from, to)); }

void HeadlessWorld::DragAlong(const std::vector<Vector2>& points) { Play(Gestures::DragAlong(points)); }

void HeadlessWorld::GlideTo(Vector2 to, int frames) { Play(Gestures::Glide(engine.pointerPosition(), to, frames)); }

void HeadlessWorld::GlideTo(GameObject& target, int frames) { GlideTo(ScreenPointOf(target), frames); }

}  // namespace pz::test
