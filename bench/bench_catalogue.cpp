// Checking a catalogue whose one array holds many objects, against the same number spread over many arrays:
// the check must grow in step with the file, whatever its shape.
#include "content/CatalogueJson.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace {

const nlohmann::json& shipped() {
    static const nlohmann::json catalogue = [] {
        std::ifstream in(std::string(SMILE_SOURCE_DIR) + "/assets/levels.json");
        return nlohmann::json::parse(in);
    }();
    return catalogue;
}

// The shipped catalogue with `teeth` tooth objects in the first task of each of the first `arrays` levels.
std::string catalogueText(int teeth, int arrays) {
    nlohmann::json catalogue = shipped();
    auto& levels = catalogue["_LevelsData"]["_Levels"];
    for (int a = 0; a < arrays; ++a) {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < teeth / arrays; ++i) list.push_back({{"teethPosition", i % 12}});
        levels[static_cast<std::size_t>(a)]["_gamePlays"][0]["_teeths"] = std::move(list);
    }
    return catalogue.dump();
}

void checkTeeth(benchmark::State& state, int arrays) {
    const int teeth = static_cast<int>(state.range(0));
    const std::string text = catalogueText(teeth, arrays);
    for (auto _ : state) {
        CatalogueLoadResult result = ParseCatalogue(text);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * teeth);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// Per-item time stays flat from 2,000 to 200,000 tooth objects when the check is linear.
void BM_CheckTeethInOneArray(benchmark::State& state) { checkTeeth(state, 1); }
void BM_CheckTeethOverThirtyArrays(benchmark::State& state) { checkTeeth(state, 30); }

BENCHMARK(BM_CheckTeethInOneArray)->Arg(2'000)->Arg(20'000)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckTeethOverThirtyArrays)
    ->Arg(2'010)
    ->Arg(20'010)
    ->Arg(200'010)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
