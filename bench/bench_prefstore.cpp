// Costs of the preference store on a real file: one field write (a committed
// transaction in WAL mode) and the flush that makes 500 writes durable.
#include "platform/engine/Log.h"
#include "platform/storage/SqlitePrefStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Each benchmark declares a BenchFolder before its store, so the store is destroyed first and the
// folder goes afterwards. The field benchmark times SetInt and reads the last value back; the
// flush benchmark times Flush alone, with its writes made while the clock is paused. The process
// id in the folder name keeps two running benches apart.
class BenchFolder {
public:
    BenchFolder()
        : _path(std::filesystem::temp_directory_path() / ("pk_bench_prefstore_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~BenchFolder() {
        // A failed removal lands in ec instead of throwing out of the destructor, which would end
        // the program.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    std::filesystem::path File() const { return _path / "prefs.db"; }

private:
    std::filesystem::path _path;
};

void BM_FieldWrite(benchmark::State& state) {
    BenchFolder folder;
    pk::SqlitePrefStore store(folder.File());
    std::int32_t value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("User.level", ++value));
    if (store.GetInt("User.level") != value) state.SkipWithError("last write not visible");
}
BENCHMARK(BM_FieldWrite);

void BM_FlushAfter500Writes(benchmark::State& state) {
    BenchFolder folder;
    pk::SqlitePrefStore store(folder.File());
    std::vector<std::string> keys;
    // Eleven prefixes share the keys while i keeps each one distinct: i = 12 gives Model1.field12.
    for (int i = 0; i < 500; ++i) keys.push_back("Model" + std::to_string(i % 11) + ".field" + std::to_string(i));
    std::int32_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new number each round means every key gets a changed value.
        ++round;
        for (const auto& key : keys) store.SetInt(key, round);
        state.ResumeTiming();
        if (!store.Flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_FlushAfter500Writes)->Unit(benchmark::kMicrosecond);

} // namespace
