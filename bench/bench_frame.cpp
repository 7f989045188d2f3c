// One frame of the game's scenes drawn for real: the window front end with
// SDL's software renderer on the offscreen driver, at 1280×720.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "BenchMain.h"
#include "BenchScenes.h"
#include "DrawnGame.h"
#include "backends/sdl/RasterCache.h"
#include "backends/sdl/SdlDrawer.h"
#include "backends/sdl/SdlPictures.h"
#include "backends/sdl/SdlWindow.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Camera.h"
#include "platform/core/Time.h"
#include "state/GameManager.h"

extern "C" void pz_drawn_frame(void* game);

namespace {

struct Game : bench::DrawnGame {
    Game() : DrawnGame("frame", true) {}
    // Off: every frame drawn whole, as a frame in which something moved is.
    void KeepStillFrames(bool on) {
        if (auto* w = dynamic_cast<pz::SdlWindow*>(fe.get())) w->drawer().SetSkipStill(on);
    }
};

}  // namespace

// One drawn frame; its own symbol, so that callgrind can count inside it alone.
extern "C" __attribute__((noinline)) void pz_drawn_frame(void* game) {
    static_cast<Game*>(game)->Frame();
}

namespace {



double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void RegisterFloor(Game& g);

// The scene loaded, what pops in settled, and held there (the splash would move on).
void Settle(Game& g, const std::string& scene) {
    g.engine.LoadScene(scene);
    for (int i = 0; i < 90; ++i) g.Frame();
    pz::Time::SetTimeScale(0);
    for (int i = 0; i < 3; ++i) g.Frame();
}

// Steady frames of a scene: events, the engine's step with its drawing, and
// presenting. `still`: as the game runs it, the held scene is drawn once and
// kept; otherwise every frame is drawn whole.
void SceneFrames(benchmark::State& state, const std::string& scene, bool still) {
    bench::QuietLog quiet;
    Game g;
    if (!g.fe) {
        state.SkipWithError("no window");
        return;
    }
    g.KeepStillFrames(still);
    Settle(g, scene);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) pz_drawn_frame(&g);
    double frame = Seconds(start) / double(state.iterations());
    // The floor in the same window right after, so that a machine whose pace
    // drifts moves both alike: the ratio is the figure to compare. The floor
    // is a clear and a present every frame, never a kept one.
    g.KeepStillFrames(false);
    RegisterFloor(g);
    Settle(g, "Floor");
    const int floorFrames = std::max<int>(50, int(state.iterations()));
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < floorFrames; ++i) pz_drawn_frame(&g);
    double floor = Seconds(start) / floorFrames;
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["x_floor"] = frame / floor;
}

void BM_Frame(benchmark::State& state, std::string scene) { SceneFrames(state, scene, false); }
void BM_StillFrame(benchmark::State& state, std::string scene) { SceneFrames(state, scene, true); }

void RegisterFloor(Game& g) {
    g.engine.RegisterScene("Floor", [] {
        pz::GameObject* cam = pz::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<pz::Camera>()->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    });
}

// The floor every drawn frame stands on: a scene with nothing but its camera,
// so a frame is the canvas cleared and presented, in this same run.
void BM_Floor(benchmark::State& state) {
    bench::QuietLog quiet;
    Game g;
    if (!g.fe) {
        state.SkipWithError("no window");
        return;
    }
    g.KeepStillFrames(false);
    RegisterFloor(g);
    Settle(g, "Floor");
    for (auto _ : state) pz_drawn_frame(&g);
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Prints, after the usual table, each scene's drawn frame and its still frame
// beside the floor measured with each, and the ratios of their medians.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Aggregate || r.aggregate_name != "median") continue;
            auto floor = r.counters.find("floor_ms"), ratio = r.counters.find("x_floor");
            if (floor == r.counters.end() || ratio == r.counters.end()) continue;
            const std::string& name = r.run_name.function_name;
            size_t slash = name.find('/');
            if (slash == std::string::npos) continue;
            Row& row = rows_[name.substr(slash + 1)];
            Measure m{r.GetAdjustedRealTime(), floor->second.value, ratio->second.value};
            (name.rfind("BM_StillFrame/", 0) == 0 ? row.still : row.drawn) = m;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (rows_.empty()) return;
        std::printf("\n%-20s %10s %9s %7s   %10s %9s %7s\n", "scene (medians of 5)", "drawn ms", "floor ms", "ratio",
                    "still ms", "floor ms", "ratio");
        auto cell = [](const Measure& m) {
            if (m.frame < 0) std::printf("   %10s %9s %7s", "-", "-", "-");
            else std::printf("   %10.3f %9.3f %6.2fx", m.frame, m.floor, m.ratio);
        };
        for (const auto& [name, row] : rows_) {
            std::printf("%-20s", name.c_str());
            cell(row.drawn);
            cell(row.still);
            std::printf("\n");
        }
    }

private:
    struct Measure {
        double frame = -1, floor = 0, ratio = 0;
    };
    struct Row {
        Measure drawn, still;
    };
    std::map<std::string, Row> rows_;
};

// `bench_frame --instructions SCENE FRAMES`: the scene as BM_Frame draws it, FRAMES
// frames and nothing else, for callgrind to count inside pz_drawn_frame alone
// (bench/instructions.sh).
int CountInstructions(const std::string& scene, int frames) {
    bench::QuietLog quiet;
    Game g;
    if (!g.fe) return 2;
    g.KeepStillFrames(false);
    RegisterFloor(g);
    Settle(g, scene);
    for (int i = 0; i < frames; ++i) pz_drawn_frame(&g);
    return 0;
}

// The main menu as it is seen: its play button breathes, so every frame differs.
void BM_FrameMainMenuMoving(benchmark::State& state) {
    Game g;
    if (!g.fe) {
        state.SkipWithError("no window");
        return;
    }
    g.engine.LoadScene("MainMenu");
    for (int i = 0; i < 90; ++i) g.Frame();
    for (auto _ : state) g.Frame();
}
BENCHMARK(BM_FrameMainMenuMoving)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The game frame's scenes held still, and its level play as it is played:
// a level without an instruction, its toppings popped in and bobbing.
const char* kFrameScenes[] = {"MyMainMenu", "MyPlayerSelection", "MyLevelSelection", "MyGamePlay"};

void BM_FrameGameFrame(benchmark::State& state) {
    Game g;
    if (!g.fe) {
        state.SkipWithError("no window");
        return;
    }
    const char* scene = kFrameScenes[state.range(0)];
    pz::GameManager::Instance().selectedLevel = 4;
    g.engine.LoadScene(scene);
    for (int i = 0; i < 90; ++i) g.Frame();
    if (state.range(0) != 3) pz::Time::SetTimeScale(0);
    for (int i = 0; i < 3; ++i) g.Frame();
    for (auto _ : state) g.Frame();
    state.SetLabel(scene);
}
BENCHMARK(BM_FrameGameFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Level 1 as a player first sees it: its start instruction typed out on a
// panel over the dimmed level, waiting for the tap that starts play.
void BM_FrameGamePlayInstruction(benchmark::State& state) {
    Game g;
    if (!g.fe) {
        state.SkipWithError("no window");
        return;
    }
    pz::GameManager::Instance().selectedLevel = 0;
    g.engine.LoadScene("MyGamePlay");
    for (int i = 0; i < 150; ++i) g.Frame();
    for (auto _ : state) g.Frame();
}
BENCHMARK(BM_FrameGamePlayInstruction)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The engine's own share of a frame: the main menu stepped headless, no drawing.
void BM_StepHeadless(benchmark::State& state) {
    std::string data = bench::DataFolder("step");
    pz::Engine engine;
    engine.SetDataFolder(data);
    pz::RegisterGameScenes(engine);
    engine.LoadScene("MainMenu");
    for (int i = 0; i < 90; ++i) engine.Step(1.0 / 60.0);
    for (auto _ : state) engine.Step(1.0 / 60.0);
    state.counters["components"] = double(engine.FindObjectsOfType<pz::Component>(true).size());
    state.SetLabel(engine.activeScene() ? engine.activeScene()->name : "no scene");
}
BENCHMARK(BM_StepHeadless)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// From nothing to the first frame of the consent scene on screen: the window,
// the renderer, fonts, sounds, every picture it shows rasterised or read back
// from the picture cache. Closing the window is not part of it.
void StartToFirstFrame(benchmark::State& state, bool cold) {
    const std::string cache = bench::DataFolder("frame") + "/picture-cache";
    auto start = [&] {
        auto g = std::make_unique<Game>();
        if (!g->fe) return g;
        g->engine.LoadScene(pz::kFirstScene);
        g->Frame();  // the load applies at the end of this frame
        g->Frame();  // drawn and shown
        return g;
    };
    auto keep = [](Game& g) {
        if (auto* w = dynamic_cast<pz::SdlWindow*>(g.fe.get()))
            if (pz::RasterCache* c = w->pictures().rasterCache()) c->Flush();
    };
    if (!cold) keep(*start());  // the pictures in the cache, as after a first run
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            std::error_code ec;
            std::filesystem::remove_all(cache, ec);
            state.ResumeTiming();
        }
        auto g = start();
        state.PauseTiming();
        if (!g->fe) {
            state.SkipWithError("no window");
            return;
        }
        keep(*g);
        g.reset();
        state.ResumeTiming();
    }
}
void BM_StartToFirstFrame(benchmark::State& state) { StartToFirstFrame(state, false); }
void BM_StartToFirstFrameCold(benchmark::State& state) { StartToFirstFrame(state, true); }
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_StartToFirstFrameCold)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    RatioReporter ratios;
    for (const std::string& scene : bench::ScenesHere())
        benchmark::RegisterBenchmark(("BM_StillFrame/" + scene).c_str(), BM_StillFrame, scene)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    return bench::PerSceneMain(argc, argv, "BM_Frame", BM_Frame, benchmark::kMillisecond, CountInstructions, &ratios);
}
