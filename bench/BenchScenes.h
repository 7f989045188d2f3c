// The scenes a player meets, in playing order: the ones the benchmarks of a
// logic frame and of a drawn frame step. A scene this build does not have is
// left out of the run.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "frame/BgSoundController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "scenes/GameScenes.h"

namespace bench {

inline const char* const kPlayerScenes[] = {
    "Consent",    "SplashScreen", "MainMenu",   "Selection",         "ProductSelection", "Prepation",
    "Cooking",    "MeetLayers",   "MyMainMenu", "MyPlayerSelection", "MyLevelSelection", "MyGamePlay",
    "PromotionDemo",
};

// The ones this build registers.
inline std::vector<std::string> ScenesHere() {
    pz::Engine engine;
    pz::RegisterGameScenes(engine);
    std::vector<std::string> here;
    for (const char* s : kPlayerScenes)
        if (engine.HasScene(s)) here.push_back(s);
    return here;
}

inline std::string DataFolder(const std::string& name) {
    return std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/pizza-bench-" + name;
}

// Keeps the debug log out of the timings.
struct QuietLog : pz::ILogSink {
    QuietLog() { pz::Debug::SetSink(this); }
    ~QuietLog() override { pz::Debug::SetSink(nullptr); }
    void Write(const pz::LogEntry&) override {}
};

// A run as the program starts it: no pizza chosen, nothing loaded yet.
inline void FreshRun() { pz::ProcessState::ResetAll(); }

}  // namespace bench
