// One purchase from the tap to granted, flushed and confirmed with the store,
// on a real preference-store file and the shipped store table, with the
// simulated store answering at once (on a phone the payment sheet's wait
// comes on top). Counters: preference-store writes and flushes per purchase,
// and frames from the tap to the confirm.
#include "game/core/config/ConfigManager.h"
#include "game/core/data/DataManager.h"
#include "game/core/data/LocalStoreOperator.h"
#include "game/core/events/EventMgr.h"
#include "game/meta/skins/MetaTemplates.h"
#include "game/player/DB.h"
#include "game/services/purchases/IAPManager.h"
#include "game/services/purchases/InternalPurchaseMgr.h"
#include "game/ui/frame/FrameTemplates.h"
#include "game/ui/frame/SceneShells.h"
#include "game/ui/frame/UIMgr.h"
#include "game/ui/frame/UIRoots.h"
#include "platform/device/SimulatedStore.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/null/NullBackend.h"
#include "platform/storage/Resources.h"
#include "platform/storage/SqlitePrefStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiSystem.h"
#include "tests/CountingPrefStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

using Store = Tolvane::DataCenter::Utility::LocalStoreOperator;

// Sets up a windowless engine with the UI, the tables and the player's records on a SQLite file,
// then makes one purchase per iteration and averages the counts. A purchase starts with Buy and is
// driven by frames until the simulated store has nothing unconfirmed or scheduled.
// CountingPrefStore wraps the SQLite store, and differences of its running totals give the writes
// and flushes. The inner block ends the engine and the stores before their folder is deleted.
void BM_PurchaseTapToConfirmed(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("pk_bench_purchase_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        pk::Log::SetEnabled(false);
        pk::SqlitePrefStore sqlite(folder / "prefs.db");
        CountingPrefStore counting(sqlite);
        // Installed before DB::Init, so the records are set up with the counting store already in
        // place.
        Store::SetStore(&counting);
        EventMgr::Clear();
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
        pk::ManualClock clock;
        pk::Engine engine{clock};
        pk::TweenManager tweens{engine};
        pk::NullBackend backend{{720, 1280}};
        pk::RenderSystem render{engine, backend};
        pk::UiSystem ui{engine, backend.ScreenSize()};
        Tolvane::DataCenter::DataManager manager;
        DB::Init(manager);
        ConfigManager::Initialized();
        FrameTemplates::Register(engine.Templates());
        SceneShells::Register(engine.Templates());
        MetaTemplates::Register(engine.Templates());
        UIRoots::Build(engine).HandOver();

        pk::StoreSimSettings settings;
        settings.initAfter = 0;
        settings.purchaseAfter = 0;
        pk::SimulatedStore store(settings, folder / "store.json");
        store.Attach(engine);
        pk::StoreService::SetCurrent(&store);
        InternalPurchaseMgr::Init();
        auto frame = [&] {
            clock.Advance(1.0 / 60);
            engine.Frame();
        };
        // Gives the store a frame to answer the start-up request before IsInitialized is read
        // below.
        frame();
        const auto rows = InternalPurchaseMgr::GetCfgs(GiftType::PropHint);
        if (rows.empty() || !IAPManager::I().IsInitialized()) {
            state.SkipWithError("no hint product or no store");
            return;
        }
        long purchases = 0, frames = 0, writes = 0, flushes = 0;
        for (auto _ : state) {
            // Read before Buy, so writes made inside the call count too, while those of the set-up
            // and of closing dialogs stay out.
            const long writesBefore = counting.writes, flushesBefore = counting.flushes;
            InternalPurchaseMgr::Buy(rows.front());
            // At least one frame runs even when Buy itself leaves nothing pending. After that the
            // loop goes on while a purchase awaits its confirm or the store still has an answer
            // scheduled.
            do {
                frame();
                ++frames;
            } while (!store.Unconfirmed().empty() || store.ScheduledCount() > 0);
            writes += counting.writes - writesBefore;
            flushes += counting.flushes - flushesBefore;
            ++purchases;
            state.PauseTiming();
            // The reward dialog goes, so the next purchase starts from the same screen.
            while (UIMgr::Count() > 0) {
                UIMgr::Entry entry;
                // An entry without a live dialog leaves nothing to dispose, so the loop ends here
                // instead of spinning on a count that does not fall.
                if (!UIMgr::TryGet<UIBase>(entry) || !entry->UIBase.Get()) break;
                entry->UIBase.Get()->Dispose();
                frame();
            }
            state.ResumeTiming();
        }
        // Plain averages over the run: 12 writes in 4 purchases show as 3.
        state.counters["prefWrites"] = static_cast<double>(writes) / static_cast<double>(purchases);
        state.counters["prefFlushes"] = static_cast<double>(flushes) / static_cast<double>(purchases);
        state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(purchases);
        // The store and the preference stores are locals of this block, so the global pointers to
        // them are cleared while they are still alive.
        pk::StoreService::SetCurrent(nullptr);
        IAPManager::I().Dispose();
        frame();
        ConfigManager::Clear();
        Store::SetStore(nullptr);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PurchaseTapToConfirmed)->Unit(benchmark::kMicrosecond);

} // namespace
