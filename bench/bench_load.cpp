// Reading big files: the save file and the settings store near their size cap,
// and the JSON reader far beyond it, to show that time grows with the size and
// not with its square (a 12 MB save with 640 000 members once took minutes).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/data/Files.h"
#include "platform/data/JsonRead.h"
#include "platform/data/PlayerPrefs.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"

namespace {

class Quiet : public pz::ILogSink {
public:
    void Write(const pz::LogEntry&) override {}
};

// One object of `members` small members, about 19 bytes each, like the slow file.
std::string ManyMembers(int members, const std::string& head) {
    std::string text = "{" + head;
    for (int i = 0; i < members; ++i) {
        if (i || !head.empty()) text += ",\n";
        text += "\"m" + std::to_string(100000 + i) + "\": " + std::to_string(i);
    }
    return text + "}";
}

struct Folder {
    Folder() {
        path = (std::filesystem::temp_directory_path() / ("pizza-bench-" + std::to_string(std::random_device{}())))
                   .string();
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
};

void BM_ParseJson(benchmark::State& state) {
    std::string text = ManyMembers(int(state.range(0)), "");
    for (auto _ : state) {
        pz::Json j;
        std::string error;
        if (!pz::ParseJson(text, j, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseJson)->RangeMultiplier(4)->Range(10000, 640000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_LoadProgress(benchmark::State& state) {
    Quiet quiet;
    pz::Debug::SetSink(&quiet);
    Folder folder;
    pz::Engine engine;
    engine.SetDataFolder(folder.path);
    pz::ProcessState::ResetAll();  // the save file's path follows this engine's folder
    std::string text = ManyMembers(int(state.range(0)), "\"Coins\": 5, \"Players\": [], \"pizzaProps\": []");
    std::string error;
    pz::Files::WriteAllTextAtomic(pz::Vorn_SaveLoad::filePath(), text, error);
    for (auto _ : state) {
        pz::Vorn_SaveLoad::LoadProgress();
        benchmark::DoNotOptimize(pz::SaveData::Instance().Coins);
    }
    state.counters["file_bytes"] = double(text.size());
    pz::Debug::SetSink(nullptr);
}
// The largest is just under the 1 MiB cap.
BENCHMARK(BM_LoadProgress)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_SettingsLoad(benchmark::State& state) {
    Quiet quiet;
    pz::Debug::SetSink(&quiet);
    Folder folder;
    std::string path = pz::Files::Join(folder.path, "settings.json");
    std::string text = ManyMembers(int(state.range(0)), "");
    std::string error;
    pz::Files::WriteAllTextAtomic(path, text, error);
    for (auto _ : state) {
        pz::SettingsStore store(path);
        benchmark::DoNotOptimize(store.GetInt("m100000", 0));
    }
    state.counters["file_bytes"] = double(text.size());
    pz::Debug::SetSink(nullptr);
}
BENCHMARK(BM_SettingsLoad)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
