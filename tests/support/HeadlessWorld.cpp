#include "support/HeadlessWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "platform/ProcessState.h"

namespace pz::test {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path() / ("pizza-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(base);
    path = base.string();
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

HeadlessWorld::HeadlessWorld() {
    // Each world starts as a fresh process would: no singleton remembers an earlier test.
    ProcessState::ResetAll();
    engine.SetDataFolder(data.path);
}

void HeadlessWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
}

void HeadlessWorld::StepSeconds(double seconds) { Step(int(std::llround(seconds / kFrame))); }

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
    EXPECT_NE(g, nullptr) << "no object at " << path;
    return g;
}

void HeadlessWorld::Press(Vector2 s) { engine.QueuePointer({PointerEvent::Kind::Press, s}); Step(); }
void HeadlessWorld::Move(Vector2 s) { engine.QueuePointer({PointerEvent::Kind::Move, s}); Step(); }
void HeadlessWorld::Release() {
    engine.QueuePointer({PointerEvent::Kind::Release, engine.pointerPosition()});
    Step();
}

void HeadlessWorld::Click(const std::string& path) {
    GameObject* g = Find(path);
    if (!g) return;
    Vector2 p = ScreenPointOf(*g);
    Press(p);
    Release();
}

void HeadlessWorld::Drag(const std::string& from, const std::string& to) {
    GameObject* a = Find(from);
    GameObject* b = Find(to);
    if (!a || !b) return;
    Vector2 p = ScreenPointOf(*a), q = ScreenPointOf(*b);
    Press(p);
    float dist = (q - p).Length();
    int steps = std::max(1, int(std::ceil(dist / 20.0f)));
    for (int i = 1; i <= steps; ++i) Move(p + (q - p) * (float(i) / float(steps)));
    Release();
}

}  // namespace pz::test
