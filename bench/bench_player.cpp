// The player's records on the real preference store: one field change through
// model, store policy, storage plant and access layer into SQLite, and the
// start-up read of all eleven models.
#include "game/core/data/LocalStoreOperator.h"
#include "game/player/DB.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/SqlitePrefStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

using Tolvane::DataCenter::DataManager;
using Tolvane::DataCenter::Utility::LocalStoreOperator;
namespace fs = std::filesystem;

// A fresh store file with the models on it, for one benchmark run.
struct Setup {
    explicit Setup(const char* tag)
        : folder(fs::temp_directory_path() / ("pk_bench_player_" + std::to_string(::getpid()) + "_" + tag)) {
        pk::Log::SetEnabled(false);
        fs::remove_all(folder);
        fs::create_directories(folder);
        store.emplace(folder / "prefs.db");
        LocalStoreOperator::SetStore(&*store);
        DB::Init(manager);
    }
    ~Setup() {
        LocalStoreOperator::SetStore(nullptr);
        store.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    fs::path folder;
    pk::ManualClock clock;
    pk::Engine engine{clock};
    std::optional<pk::SqlitePrefStore> store;
    DataManager manager;
};

void BM_FieldWrite_Int(benchmark::State& state) {
    Setup setup("int");
    std::int32_t level = 1;
    for (auto _ : state) DB::User->MaxLv(++level);
    benchmark::DoNotOptimize(setup.store->GetInt("User.maxLv"));
}
BENCHMARK(BM_FieldWrite_Int)->Unit(benchmark::kMicrosecond);

// A prop use: use counting, the JSON rewrite of the all-time dictionary, the
// count itself and both announcements.
void BM_BagModify_Use(benchmark::State& state) {
    Setup setup("bag");
    for (auto _ : state) DB::Bag->Modify(PropID::Hammer, -1, "Game");
    benchmark::DoNotOptimize(setup.store->GetString("Bag.useTotalNum"));
}
BENCHMARK(BM_BagModify_Use)->Unit(benchmark::kMicrosecond);

void BM_DataManagerLoadData(benchmark::State& state) {
    Setup setup("load");
    // Every model with something stored, as after some days of play.
    DB::User->MaxLv(120);
    DB::User->BMusic(false);
    DB::User->LoginTimestamp(1714564800);
    DB::Account->Uid("0f8e7d6c");
    DB::Skin->UnLockSkins.Add(1, true);
    DB::Skin->UnLockSkins.Add(4, true);
    DB::Bag->Modify(PropID::Money, 300, "PassLevel");
    DB::Bag->Modify(PropID::Hammer, -1, "Game");
    DB::Bag->Modify(PropID::Back, -1, "Game");
    DB::GiftStalls->RecordGiftData.Set("101", UserData::GiftData{101, 122, false, 2, {}}, true);
    DB::GiftStalls->ShowGiftButtonData.Set("0", 101, true);
    DB::Track->OpenAppCount(42);
    DB::Track->LoginTime("5/1/2024 12:00:00 PM");
    DB::KeyChest->KeyCount(2);
    DB::Chest->IdLv(3);
    DB::ChallengeLevel->ChallengeLevelID(7);
    DB::Other->NoAdPopTime(1714564800);
    DB::SpecialBlockData->RewardCount(5);
    for (auto _ : state) setup.manager.LoadData(nullptr);
    benchmark::DoNotOptimize(DB::User->MaxLv());
}
BENCHMARK(BM_DataManagerLoadData)->Unit(benchmark::kMicrosecond);

} // namespace
