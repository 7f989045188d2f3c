// The grocery shop's logic during the checkout: one engine step without
// drawing while a bought item walks to the counter or into the bag.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchScenes.h"
#include "pizza/ProductSelectionManager.h"
#include "platform/core/Engine.h"
#include "platform/scene/ObjectPath.h"
#include "scenes/GameScenes.h"
#include "state/SceneNames.h"

namespace {

const char* kShelf[] = {"Flour", "Oil", "Soda", "Cheese", "Tomato", "Onion", "Pepper", "Mushroom", "Olives", "Basil"};

struct Shop {
    std::string data = bench::DataFolder("shop");
    pz::Engine engine;
    pz::ProductSelectionManager* shop = nullptr;

    Shop() {
        engine.SetDataFolder(data);
        pz::RegisterGameScenes(engine);
    }
    // A fresh shop with all ten items in the basket: the checkout has begun.
    void Restart() {
        engine.LoadScene(pz::scene_names::kProductSelection);
        engine.Step(1.0 / 60.0);
        engine.Step(1.0 / 60.0);
        shop = pz::ProductSelectionManager::Instance();
        for (const char* name : kShelf) shop->CollectItem(pz::ResolvePath(engine, std::string("Shelves/") + name));
    }
};

void BM_ShopCheckoutLogicFrame(benchmark::State& state) {
    Shop s;
    s.Restart();
    for (auto _ : state) {
        s.engine.Step(1.0 / 60.0);
        // The player presses buy as soon as an item waits at the counter.
        if (s.shop->Buy_Button && s.shop->Buy_Button->activeSelf()) s.shop->Buy();
        if (s.shop->checkedOut() == pz::ProductSelectionManager::kBoughtItems) {
            state.PauseTiming();
            s.Restart();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ShopCheckoutLogicFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
