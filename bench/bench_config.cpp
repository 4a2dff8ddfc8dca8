// Start-up cost of the design tables: every table and constant file read from
// the shipped assets, parsed, mapped and checked.
#include "game/core/config/ConfigManager.h"
#include "game/core/config/base_const.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

#include <benchmark/benchmark.h>

static void BM_ConfigManagerInitialized(benchmark::State& state) {
    pk::Log::SetEnabled(false);
    pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
    for (auto _ : state) {
        ConfigManager::Initialized();
        benchmark::DoNotOptimize(ConfigManager::cfgLevelData.data());
        benchmark::DoNotOptimize(base_const::MaxEnergy);
    }
    state.counters["levelRows"] = static_cast<double>(ConfigManager::cfgLevelData.size());
}
BENCHMARK(BM_ConfigManagerInitialized)->Unit(benchmark::kMicrosecond);
