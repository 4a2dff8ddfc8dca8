#pragma once

#include "tests/CountingPrefStore.h"
#include "tests/game/meta/MetaFixture.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/events/EventMgr.h"
#include "game/services/purchases/IAPManager.h"
#include "game/services/purchases/InternalPurchaseMgr.h"
#include "game/services/purchases/PurchaseLedger.h"
#include "game/ui/frame/WaitingDialog.h"
#include "platform/device/SimulatedStore.h"

#include <memory>
#include <string>
#include <vector>

// The purchase facade over the simulated store (answers after 1.5 s, the
// ledger in the test's folder, its lines in the call log), with the reward
// screens registered. Rows: gold, a bundle, remove-ads, an ads gift, and a
// second row of the gold product.
class PurchaseFixture : public MetaFixture {
protected:
    PurchaseFixture() {
        ConfigManager::cfgStores = {
            Row(1, "test.gold|test.ios.gold", GiftType::PropMoney, "0,500", 0.99f),
            Row(2, "test.bundle|test.ios.bundle", GiftType::Big, "0,1000|10,3|11,2", 2.99f),
            Row(3, "test.noads|test.ios.noads", GiftType::Ads, "30,1|0,200", 3.99f),
            Row(4, "test.adsgift", GiftType::AdsGift, "30,1|0,800|10,1", 4.99f),
            Row(5, "test.gold|test.ios.gold2", GiftType::PropMoney, "0,9999", 0.99f),
        };
        Bag().Hammer(0);
        Bag().Back(0);
        for (std::string_view key : {InternalPurchaseMgr::BuySuccessEventKey, InternalPurchaseMgr::BuyFailEventKey})
            EventMgr::OnG(key, [this, key](const cfgStores* row) { heard.Add(std::string(key) + " " + std::to_string(row->index)); });
        EventMgr::OnG(InternalPurchaseMgr::InitFinishedEventKey, [this] { heard.Add("IAPInitFinishedCallback"); });
    }
    ~PurchaseFixture() override {
        if (auto* live = Listener()) live->Dispose();
        Frame();
        pk::StoreService::SetCurrent(nullptr);
        store.reset();
        for (std::string_view key : {InternalPurchaseMgr::BuySuccessEventKey, InternalPurchaseMgr::BuyFailEventKey,
                                InternalPurchaseMgr::InitFinishedEventKey})
            EventMgr::OffG(key);
    }

    static cfgStores Row(int index, const char* id, GiftType type, const char* item, float usd) {
        cfgStores row;
        row.index = index;
        row.id = id;
        row.gType = static_cast<int>(type);
        row.item = item;
        row.usd = usd;
        row.price = "table price";
        return row;
    }

    std::filesystem::path Ledger() const { return folder / "native" / "store.json"; }

    // A store as a fresh run of the program meets it (the ledger on disk stays).
    pk::SimulatedStore& MakeStore() {
        pk::StoreService::SetCurrent(nullptr);
        store = std::make_unique<pk::SimulatedStore>(storeSettings, Ledger(), [this](const nlohmann::ordered_json& line) {
            if (bridge) bridge->LogLine(line);
        });
        store->Attach(engine);
        pk::StoreService::SetCurrent(store.get());
        return *store;
    }
    // Java side, store and facade started; the store has answered.
    void Start() {
        if (!bridge) StartJava();
        MakeStore();
        InternalPurchaseMgr::Init();
        Run(1);
        initEvents = heard.Take();
    }
    static IAPManager* Listener() {
        // I() would make one; look for a live one only.
        pk::SceneObject* o = pk::Engine::HasCurrent() ? pk::Engine::Current().Find(ClassNameOf<IAPManager>()) : nullptr;
        return o ? o->GetComponent<IAPManager>() : nullptr;
    }
    // Buys a row through the facade and lets the store answer.
    bool BuyAndSettle(int index) {
        const bool started = InternalPurchaseMgr::Buy(&ConfigManager::cfgStores[index - 1]);
        Run(2);
        return started;
    }
    // The store's lines of the call log, as "<call> <product>".
    std::vector<std::string> StoreLines() const {
        std::vector<std::string> lines;
        for (const auto& line : Calls())
            if (line["kind"] == "store" && line["call"] != "initialize" && line["call"] != "onInitialized")
                lines.push_back(line["call"].get<std::string>() + " " + line.value("product", std::string()));
        return lines;
    }

    pk::StoreSimSettings storeSettings;
    std::unique_ptr<pk::SimulatedStore> store;
    Trail heard;
    std::vector<std::string> initEvents;  // what the last Start heard
};
