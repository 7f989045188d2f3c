// The CPU side of one save: the snapshot and the full record serialised, and
// the digest, without the disk write.
#include <benchmark/benchmark.h>

#include <string>

#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"

namespace {

void FillTypicalRecord() {
    pz::SaveData& d = pz::SaveData::Instance();
    d.RemoveAds = false;
    d.LevelsUnlocked = 12;
    d.EventsUnlocked = 3;
    d.SelectedAvatar = 2;
    d.ProfileName = "Little Chef";
    d.ProfileCreated = true;
    d.Coins = 48250;
    d.Players.clear();
    for (int i = 0; i < 20; ++i)
        d.Players.push_back({"Player " + std::to_string(i + 1), 40 + i, 30 + i, 20 + i, i % 3 != 0});
    d.pizzaProps.clear();
    for (int i = 0; i < 10; ++i) d.pizzaProps.push_back({i >= 4});
}

void BM_SaveSnapshot(benchmark::State& state) {
    FillTypicalRecord();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = pz::Vorn_SaveLoad::SnapshotText();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(BM_SaveSnapshot)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
