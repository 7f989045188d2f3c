#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frame/BgSoundController.h"
#include "platform/core/Scene.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"
#include "support/HeadlessWorld.h"
#include "support/SaveFile.h"

namespace pz::test {

// A headless world with the process-wide state at its defaults; scenes are
// built from lambdas so each test sets up only what it reads.
struct FrameTest : ::testing::Test {
    HeadlessWorld w;
    int saves = 0;

    void SetUp() override {
        Vorn_SaveLoad::SetSaveObserver([this](const std::string&) { ++saves; });
    }

    // Registers `name` built by `build`, loads it and runs its first frame (Start).
    void Open(const std::string& name, std::function<void()> build) {
        w.engine.RegisterScene(name, std::move(build));
        w.Load(name);
        w.Step();
    }
    // A scene that only stands as a target to load.
    void Target(const std::string& name) {
        if (!w.engine.HasScene(name)) w.engine.RegisterScene(name, [] {});
    }
    std::string scene() const { return SceneManager::ActiveSceneName(); }
};

}  // namespace pz::test
