// The main of the programs that time one frame of every scene (the logic
// frame, the drawn frame): `PROGRAM --instructions SCENE FRAMES` steps only
// those frames, for callgrind (bench/instructions.sh); otherwise one
// benchmark NAME/SCENE for each scene of this build, and the program's
// other benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchScenes.h"

namespace bench {

using SceneBenchmark = void (*)(benchmark::State&, std::string scene);
using InstructionRun = int (*)(const std::string& scene, int frames);

inline int PerSceneMain(int argc, char** argv, const std::string& name, SceneBenchmark frame,
                        benchmark::TimeUnit unit, InstructionRun instructions,
                        benchmark::BenchmarkReporter* reporter = nullptr) {
    if (argc == 4 && std::string(argv[1]) == "--instructions") return instructions(argv[2], std::atoi(argv[3]));
    for (const std::string& scene : ScenesHere())
        benchmark::RegisterBenchmark((name + "/" + scene).c_str(), frame, scene)
            ->Unit(unit)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    if (reporter) benchmark::RunSpecifiedBenchmarks(reporter);
    else benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
