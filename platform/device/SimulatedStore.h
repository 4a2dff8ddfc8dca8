#pragma once

#include "platform/device/StoreService.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

class Engine;

// How the simulated store answers in a run (the "store" member of the --sim
// file). Times are seconds of real time from the call that starts them.
struct StoreSimSettings {
    // Empty: initialisation succeeds; otherwise the failure's name
    // ("PurchasingUnavailable", "NoProductsAvailable", "AppNotKnown").
    std::string initFailure;
    double initAfter = 0.5;
    // "success", or the name of a purchase failure ("UserCancelled",
    // "PaymentDeclined", ...), or "none" (the store never answers).
    std::string purchase = "success";
    double purchaseAfter = 1.5;
    // A success without a transaction id, as a faulty store might send.
    bool blankTransaction = false;
    // Localized prices: "<currencySymbol><price with two decimals>".
    std::string currency = "USD";
    std::string currencySymbol = "$";
    // Product id -> price; products the game does not seed default to 0.99.
    std::map<std::string, double> prices;
    // Product ids the store does not list, and ids it lists but will not sell.
    std::vector<std::string> unlisted;
    std::vector<std::string> unavailable;

    // Every member is optional; an unknown member or a wrong type is an
    // error naming it. A null value reads as the defaults.
    static std::optional<StoreSimSettings> Parse(const nlohmann::json& store, std::string& error);
};

// The purchase service on this machine. It answers as a phone's store does:
// after its delay, on the main thread (the platform-events phase), once per
// purchase. A purchase it delivered is kept in its ledger file until the app
// confirms it, and delivered again at the next initialisation: the ledger
// outlives the program, as a store's server does. Transaction ids are fresh
// across runs. Every call and answer is one line in the call log.
class SimulatedStore final : public StoreService {
public:
    using LogLine = std::function<void(const nlohmann::ordered_json&)>;

    // ledgerFile empty: the ledger lives in memory only.
    SimulatedStore(StoreSimSettings settings, std::filesystem::path ledgerFile, LogLine log = {});
    ~SimulatedStore() override;
    SimulatedStore(const SimulatedStore&) = delete;
    SimulatedStore& operator=(const SimulatedStore&) = delete;

    StoreSimSettings& Settings() { return _settings; }
    // The price a product is sold at, unless the settings name one.
    void SetDefaultPrice(const std::string& productId, double price);

    // Answers in the engine's platform-events phase until Detach.
    void Attach(Engine& engine);
    void Detach();
    // Delivers every answer whose time has come (Attach calls it each frame).
    void Poll();

    void Initialize(std::vector<StoreProductDefinition> products, StoreListener& listener) override;
    void RemoveListener(StoreListener& listener) override;
    const StoreProduct* WithID(std::string_view id) const override;
    void InitiatePurchase(std::string_view productId) override;
    void ConfirmPendingPurchase(const StoreProduct& purchase) override;

    struct Pending {
        std::string product;
        std::string transaction;
    };
    // Purchases delivered and not yet confirmed, oldest first.
    const std::vector<Pending>& Unconfirmed() const { return _pending; }
    std::size_t ScheduledCount() const { return _scheduled.size(); }
    bool Initialized() const { return _initialized; }

private:
    struct Scheduled {
        double due;
        std::uint64_t order;
        std::function<void()> action;
    };
    void After(double seconds, std::function<void()> action);
    void Answer(const std::string& productId);
    void Deliver(const StoreProduct& purchase);
    StoreProduct* Find(std::string_view id);
    void Load();
    void Save() const;
    void Record(nlohmann::ordered_json line) const;
    double Now() const;

    StoreSimSettings _settings;
    std::filesystem::path _ledgerFile;
    LogLine _log;
    Engine* _engine = nullptr;
    std::uint64_t _hook = 0;
    StoreListener* _listener = nullptr;
    std::vector<StoreProduct> _products;
    std::map<std::string, double> _defaultPrices;
    std::vector<Pending> _pending;
    std::uint64_t _nextTransaction = 1;
    std::vector<Scheduled> _scheduled;
    std::uint64_t _order = 0;
    bool _initialized = false;
    bool _purchasing = false;
};

} // namespace pk
