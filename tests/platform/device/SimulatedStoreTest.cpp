/*
 * Drives a simulated store through initialisation, purchases, failures and restarts, and compares
 * what its listener hears with expected lines of text. The listener turns callbacks into strings
 * in a shared trail; FrameAt moves time on so that delayed answers arrive, and Take() hands over
 * and empties the trail. Opening a store again within one test stands for the next run of the
 * program, with the ledger file carrying unconfirmed purchases and the transaction counter across.
 */
#include "tests/platform/device/DeviceFixture.h"

#include "platform/device/SimulatedStore.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Writes what the store tells it; answers ProcessPurchase with `answer`.
class ListenerProbe : public pk::StoreListener {
public:
    explicit ListenerProbe(std::vector<std::string>& trail) : _trail(trail) {}
    void OnInitialized(const std::vector<pk::StoreProduct>& products) override {
        std::string line = "initialized";
        // Products are joined in the order given, and one that cannot be bought gets a suffix:
        // gold at $0.99 and a blocked noads at $3.99 read "initialized gold=$0.99
        // noads=$3.99(no)".
        for (const auto& p : products) line += " " + p.id + "=" + p.localizedPriceString + (p.availableToPurchase ? "" : "(no)");
        _trail.push_back(line);
    }
    void OnInitializeFailed(pk::StoreInitFailure reason) override {
        _trail.push_back("init failed " + std::string(pk::NameOf(reason)));
    }
    pk::PurchaseProcessingResult ProcessPurchase(const pk::StoreProduct& purchase) override {
        _trail.push_back("purchase " + purchase.id + " " + purchase.transactionID);
        return answer;
    }
    void OnPurchaseFailed(const pk::StoreProduct& product, pk::StorePurchaseFailure reason) override {
        _trail.push_back("failed " + product.id + " " + std::string(pk::NameOf(reason)));
    }
    // Read at each delivery, so a test may change it between runs: Pending leaves the purchase in
    // the ledger, Complete closes it.
    pk::PurchaseProcessingResult answer = pk::PurchaseProcessingResult::Complete;

private:
    // Held by reference, so the trail must outlive the probe.
    std::vector<std::string>& _trail;
};

class SimulatedStoreTest : public DeviceFixture {
protected:
    // A store as one run of the program meets it; the ledger file outlives it.
    pk::SimulatedStore& Open() {
        // The new store is constructed before the assignment destroys the old one, so on a second
        // call both briefly exist with the same ledger path.
        store = std::make_unique<pk::SimulatedStore>(settings, folder / "store.json",
                                                     [this](const nlohmann::ordered_json& l) { log.push_back(l); });
        store->Attach(engine);
        // Under the settings below the three requests end differently: gold can be bought, noads
        // is listed but unavailable, gone is left out of the list.
        store->Initialize({{"gold", pk::StoreProductType::Consumable, {}},
                           {"noads", pk::StoreProductType::NonConsumable, {}},
                           {"gone", pk::StoreProductType::Consumable, {}}},
                          listener);
        return *store;
    }
    using Lines = std::vector<std::string>;
    Lines Take() { return std::exchange(trail, {}); }

    // Built anew for each test, so a test may change it freely. gold has no price here and falls
    // back to a default, which shows as $0.99.
    pk::StoreSimSettings settings = [] {
        pk::StoreSimSettings s;
        s.prices = {{"noads", 3.99}};
        s.unlisted = {"gone"};
        s.unavailable = {"noads"};
        return s;
    }();
    ListenerProbe listener{trail};
    std::unique_ptr<pk::SimulatedStore> store;
    std::vector<nlohmann::ordered_json> log;
};

TEST_F(SimulatedStoreTest, initialisation_lists_the_known_products_with_localized_prices_after_its_delay) {
    Open();
    FrameAt(0.4);
    EXPECT_TRUE(trail.empty());
    EXPECT_EQ(store->WithID("gold"), nullptr) << "nothing before the answer";
    FrameAt(0.6);
    EXPECT_EQ(Take(), Lines{"initialized gold=$0.99 noads=$3.99(no)"});
    ASSERT_NE(store->WithID("gold"), nullptr);
    EXPECT_EQ(store->WithID("gold")->isoCurrencyCode, "USD");
    EXPECT_EQ(store->WithID("gone"), nullptr);

    settings.initFailure = "NoProductsAvailable";
    Open();
    FrameAt(1.2);
    EXPECT_EQ(Take(), Lines{"init failed NoProductsAvailable"});
}

TEST_F(SimulatedStoreTest, a_purchase_answers_once_with_a_fresh_transaction_or_its_failure) {
    Open();
    FrameAt(1);
    Take();
    store->InitiatePurchase("gold");
    // This request is refused by 1.1 while the first, asked at 1, is still waiting. The refusal
    // does not disturb the open purchase, whose answer is there by 2.6.
    store->InitiatePurchase("gold");  // while the first is open
    FrameAt(1.1);
    EXPECT_EQ(Take(), Lines{"failed gold ExistingPurchasePending"});
    FrameAt(2.6);
    EXPECT_EQ(Take(), Lines{"purchase gold SIM.0001"});
    EXPECT_TRUE(store->Unconfirmed().empty()) << "Complete confirms";
    store->InitiatePurchase("noads");
    // An unlisted product fails with the same reason as an unavailable one, and the failure names
    // its id although WithID() does not find it.
    store->InitiatePurchase("gone");
    FrameAt(2.7);
    EXPECT_EQ(Take(), (Lines{"failed noads ProductUnavailable", "failed gone ProductUnavailable"}));

    for (const char* reason : {"UserCancelled", "PaymentDeclined", "SignatureInvalid", "Unknown"}) {
        settings.purchase = reason;
        // The store is already open, so the new answer goes in through Settings(); the fixture's
        // member is what a later Open() would pass.
        store->Settings().purchase = reason;
        store->InitiatePurchase("gold");
        FrameAt(clock.RealtimeSinceStartup() + 2);
        EXPECT_EQ(Take(), Lines{"failed gold " + std::string(reason)});
    }
    EXPECT_TRUE(store->Unconfirmed().empty());
    EXPECT_EQ(log.front()["kind"], "store");
    EXPECT_EQ(log.front()["call"], "initialize");
}

TEST_F(SimulatedStoreTest, an_unconfirmed_purchase_comes_back_at_the_next_run_until_it_is_confirmed) {
    listener.answer = pk::PurchaseProcessingResult::Pending;
    Open();
    FrameAt(1);
    store->InitiatePurchase("gold");
    FrameAt(3);
    ASSERT_EQ(store->Unconfirmed().size(), 1u);
    Take();

    Open();  // the next run: kept open on disk
    // The count is right before a frame has run, so the ledger is read while opening and not when
    // the purchase is delivered again.
    EXPECT_EQ(store->Unconfirmed().size(), 1u);
    FrameAt(4);
    EXPECT_EQ(Take(), (Lines{"initialized gold=$0.99 noads=$3.99(no)", "purchase gold SIM.0001"}));
    listener.answer = pk::PurchaseProcessingResult::Complete;
    store->ConfirmPendingPurchase(*store->WithID("gold"));  // no transaction: confirms nothing
    EXPECT_EQ(store->Unconfirmed().size(), 1u);

    Open();
    FrameAt(5);
    // Changing the answer to Complete did nothing for the delivery already answered; it is the new
    // delivery in this run that confirms the purchase.
    EXPECT_EQ(Take(), (Lines{"initialized gold=$0.99 noads=$3.99(no)", "purchase gold SIM.0001"}));
    EXPECT_TRUE(store->Unconfirmed().empty());
    Open();
    store->InitiatePurchase("gold");  // before it is initialised
    FrameAt(6);
    // The early request fails ahead of the initialisation answer instead of waiting for it, and
    // nothing is delivered again because the last run confirmed SIM.0001.
    EXPECT_EQ(Take(), (Lines{"failed gold PurchasingUnavailable", "initialized gold=$0.99 noads=$3.99(no)"}));
    store->InitiatePurchase("gold");
    FrameAt(8);
    // No unconfirmed entry was left, so the counter itself has to survive on disk, or a new sale
    // would repeat SIM.0001.
    EXPECT_EQ(Take(), Lines{"purchase gold SIM.0002"}) << "transaction ids are fresh across runs";
}

TEST_F(SimulatedStoreTest, the_store_settings_refuse_what_they_do_not_know) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The texts are well-formed JSON, so the refusal comes from Parse(): unknown values, a wrong
    // type, an unknown key, a negative delay and a value that is no object. The expected text is
    // searched as a substring, so the wording may change as long as the key or cause is named.
    for (const Case& c : {Case{R"({"purchase": "maybe"})", "store.purchase"},
                          Case{R"({"initFailure": "Busy"})", "store.initFailure"},
                          Case{R"({"purchaseAfter": "soon"})", "store.purchaseAfter"},
                          Case{R"({"colour": 1})", "store.colour"},
                          Case{R"({"initAfter": -1})", "negative"},
                          Case{R"([1])", "object"}}) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(pk::StoreSimSettings::Parse(nlohmann::json::parse(c.json), error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    const auto s = pk::StoreSimSettings::Parse(
        nlohmann::json::parse(R"({"purchase": "PaymentDeclined", "prices": {"gold": 2.5}, "blankTransaction": true})"), error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->purchase, "PaymentDeclined");
    EXPECT_EQ(s->prices.at("gold"), 2.5);
    EXPECT_TRUE(s->blankTransaction);
    EXPECT_TRUE(pk::StoreSimSettings::Parse(nullptr, error)) << "no store member: the defaults";
}

TEST_F(SimulatedStoreTest, a_ledger_that_cannot_be_read_starts_empty) {
    std::filesystem::create_directories(folder);
    // The folder has to exist first, since an output stream creates a file but not its directory.
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // store opens.
    std::ofstream(folder / "store.json") << "{broken";
    Open();
    EXPECT_TRUE(store->Unconfirmed().empty());
}

} // namespace
