// The kitchen stations: a logic frame of each (the engine's step, no drawing),
// the busiest drawn frame (the served pizza with bites out of it, software
// renderer, 1280×720), and the game playing one pizza by itself headless.
#include <benchmark/benchmark.h>

#include "pizza/MeetLayers.h"

#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "BenchScenes.h"
#include "DrawnGame.h"
#include "app/Autoplay.h"
#include "app/Services.h"
#include "backends/sdl/SdlFrontend.h"
#include "frame/BgSoundController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/ObjectPath.h"
#include "scenes/GameScenes.h"
#include "script/Options.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"

using bench::DataFolder;
using bench::DrawnGame;
using bench::FreshRun;
using bench::QuietLog;

namespace {

const char* kStations[] = {"Prepation", "Cooking", "MeetLayers"};

// One logic frame of a station a few seconds in: pulses, the idle hand, routines.
void BM_StationLogicFrame(benchmark::State& state) {
    QuietLog quiet;
    FreshRun();
    pz::Engine engine;
    engine.SetDataFolder(DataFolder("stations"));
    pz::RegisterGameScenes(engine);
    const char* scene = kStations[state.range(0)];
    engine.LoadScene(scene);
    for (int i = 0; i < 60 * 6; ++i) engine.Step(1.0 / 60);  // the idle hand is out
    for (auto _ : state) engine.Step(1.0 / 60);
    state.SetLabel(scene);
}
BENCHMARK(BM_StationLogicFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The served pizza with five bites taken, drawn by the window front end.
void BM_ServedPizzaDrawnFrame(benchmark::State& state) {
    QuietLog quiet;
    DrawnGame game("served");
    if (!game.fe) {
        state.SkipWithError("no window");
        return;
    }
    pz::Engine& engine = game.engine;
    auto frame = [&] { game.Frame(); };
    auto tap = [&](const std::string& path) {
        pz::GameObject* go = pz::ResolvePath(engine, path);
        if (!go) return;
        engine.QueuePointer({pz::PointerEvent::Kind::Press, pz::ScreenPointOf(*go)});
        frame();
        engine.QueuePointer({pz::PointerEvent::Kind::Release, pz::ScreenPointOf(*go)});
        frame();
    };
    engine.LoadScene("MeetLayers");
    for (int i = 0; i < 30; ++i) frame();
    // The child's own pizza, every topping laid, baked and served.
    if (pz::MeetLayers* meet = pz::MeetLayers::Instance()) {
        for (int topping = 0; topping < 4; ++topping)
            for (int press = 0; press < 10; ++press) meet->AddItem(topping);
        meet->LoadOven();
        meet->closeOven();
        meet->LoadServe();
    }
    for (int i = 1; i <= 5; ++i) tap("ServePanel/Bites/Spot" + std::to_string(i));  // five bites where the spots are
    for (int i = 0; i < 30; ++i) frame();
    for (auto _ : state) frame();
}
BENCHMARK(BM_ServedPizzaDrawnFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One pizza from the consent dialog to the saved coins, headless at fixed
// 1/60 s frames; "x_real_time" is game seconds played per wall second.
void BM_AutoplayOnePizza(benchmark::State& state) {
    QuietLog quiet;
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        FreshRun();
        std::string folder = DataFolder("autoplay") + std::to_string(state.iterations());
        std::filesystem::remove_all(folder);
        pz::Engine engine;
        engine.SetDataFolder(folder);
        pz::InstallServices(engine);
        pz::RegisterGameScenes(engine);
        std::ostringstream out, err;
        pz::Autoplay play(1, out, err);
        auto start = std::chrono::steady_clock::now();
        engine.LoadScene(pz::kFirstScene);
        double t = 0;
        while (play.BeforeFrame(engine, t) == pz::Autoplay::Status::NeedsFrame && t < 1200) {
            engine.Step(1.0 / 60);
            t += 1.0 / 60;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += t;
        if (play.exitCode() != 0) state.SkipWithError("the autoplay got stuck");
    }
    state.counters["x_real_time"] = gameSeconds / wallSeconds;
    state.counters["game_s"] = gameSeconds / double(state.iterations());
}
BENCHMARK(BM_AutoplayOnePizza)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
