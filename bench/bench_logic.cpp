// A logic frame of every scene a player meets: the engine's step (input,
// handlers, routines, tweens), headless, with nothing drawn. Each scene is
// stepped from two seconds in, when what pops in has settled; a scene that
// moves on by itself (the splash) is loaded again out of the timing.
//
// `bench_logic --instructions SCENE FRAMES` steps FRAMES frames the same way
// and does nothing else, for callgrind to count the instructions of
// pz_logic_frame alone (bench/instructions.sh), a figure that does not depend
// on the machine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchMain.h"
#include "BenchScenes.h"
#include "app/Services.h"

// One logic frame; its own symbol, so that callgrind can count inside it alone.
extern "C" __attribute__((noinline)) void pz_logic_frame(pz::Engine* engine) { engine->Step(1.0 / 60.0); }

namespace {

constexpr int kSettleFrames = 120;

struct SceneRun {
    bench::QuietLog quiet;
    pz::Engine engine;
    std::string scene;

    explicit SceneRun(std::string name) : scene(std::move(name)) {
        bench::FreshRun();
        engine.SetDataFolder(bench::DataFolder("logic"));
        pz::InstallServices(engine);  // the ad networks and the rest, as the program has them
        pz::RegisterGameScenes(engine);
        Load();
    }
    void Load() {
        engine.LoadScene(scene);
        for (int i = 0; i < kSettleFrames; ++i) engine.Step(1.0 / 60.0);
    }
    bool MovedOn() const { return !engine.activeScene() || engine.activeScene()->name != scene; }
};

void BM_LogicFrame(benchmark::State& state, std::string scene) {
    SceneRun run(scene);
    for (auto _ : state) {
        pz_logic_frame(&run.engine);
        if (run.MovedOn()) {
            state.PauseTiming();
            run.Load();
            state.ResumeTiming();
        }
    }
    state.counters["components"] = double(run.engine.FindObjectsOfType<pz::Component>(true).size());
}

int CountInstructions(const std::string& scene, int frames) {
    SceneRun run(scene);
    if (run.MovedOn()) {
        std::fprintf(stderr, "bench_logic: no scene %s\n", scene.c_str());
        return 2;
    }
    for (int i = 0; i < frames; ++i) {
        pz_logic_frame(&run.engine);
        if (run.MovedOn()) run.Load();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::PerSceneMain(argc, argv, "BM_LogicFrame", BM_LogicFrame, benchmark::kMicrosecond, CountInstructions);
}
