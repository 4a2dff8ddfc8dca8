/*
 * Simulates a phone's purchase service: it checks its settings, lists products with prices, sells
 * them and remembers what the app has not confirmed. Initialize and InitiatePurchase put their
 * answers in one queue with a due time, and Poll, called by an engine hook or by hand, runs the
 * due ones and so reaches the listener. A successful purchase enters the pending list and the
 * ledger file before the listener sees it, and leaves both on confirmation. The constructor reads
 * the ledger back, and a successful initialisation delivers what is still pending. Initialize must
 * have been answered before a purchase can succeed.
 */
#include "platform/device/SimulatedStore.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <system_error>

namespace pk {

namespace {

using Json = nlohmann::json;

// The last resort, used when neither the settings nor SetDefaultPrice give a price for the
// product.
constexpr double FallbackPrice = 0.99;

// Rejects misspelt settings, which would otherwise be ignored silently, because Read treats an
// absent key as normal. The error names the first unknown key met.
bool Known(const Json& object, std::initializer_list<std::string_view> names, std::string& error) {
    for (const auto& [key, value] : object.items())
        if (std::find(names.begin(), names.end(), key) == names.end()) {
            error = "store." + key + " is not a setting of the store";
            return false;
        }
    return true;
}

// An absent key is a success and leaves the member's default in place. A value that cannot convert
// to T makes the JSON library throw, which is turned into an error naming the key.
template <class T>
bool Read(const Json& object, const char* name, T& into, std::string& error) {
    const auto it = object.find(name);
    if (it == object.end()) return true;
    try {
        into = it->get<T>();
    } catch (const Json::exception&) {
        error = std::string("store.") + name + " has the wrong type";
        return false;
    }
    return true;
}

// The failure names come from StorePurchaseFailureFrom, so this check and Answer accept the same
// set; only "success" and "none" are added here.
bool IsPurchaseAnswer(const std::string& name) {
    StorePurchaseFailure reason;
    return name == "success" || name == "none" || StorePurchaseFailureFrom(name, reason);
}

bool IsInitFailure(const std::string& name) {
    for (StoreInitFailure f : {StoreInitFailure::PurchasingUnavailable, StoreInitFailure::NoProductsAvailable,
                               StoreInitFailure::AppNotKnown})
        if (NameOf(f) == name) return true;
    // An empty name is valid because it stands for an initialisation that succeeds.
    return name.empty();
}

bool Contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace

std::optional<StoreSimSettings> StoreSimSettings::Parse(const nlohmann::json& store, std::string& error) {
    error.clear();
    StoreSimSettings s;
    if (store.is_null()) return s;
    if (!store.is_object()) {
        error = "store must be an object";
        return std::nullopt;
    }
    // This list must hold every key read below; a setting added to only one of the two places is
    // either refused or never read.
    if (!Known(store, {"initFailure", "initAfter", "purchase", "purchaseAfter", "blankTransaction", "currency",
                       "currencySymbol", "prices", "unlisted", "unavailable"},
               error))
        return std::nullopt;
    // The chain stops at the first failed read, so the error describes that one setting.
    if (!Read(store, "initFailure", s.initFailure, error) || !Read(store, "initAfter", s.initAfter, error) ||
        !Read(store, "purchase", s.purchase, error) || !Read(store, "purchaseAfter", s.purchaseAfter, error) ||
        !Read(store, "blankTransaction", s.blankTransaction, error) || !Read(store, "currency", s.currency, error) ||
        !Read(store, "currencySymbol", s.currencySymbol, error) || !Read(store, "prices", s.prices, error) ||
        !Read(store, "unlisted", s.unlisted, error) || !Read(store, "unavailable", s.unavailable, error))
        return std::nullopt;
    if (!IsInitFailure(s.initFailure)) {
        error = "store.initFailure \"" + s.initFailure + "\" is no initialisation failure";
        return std::nullopt;
    }
    if (!IsPurchaseAnswer(s.purchase)) {
        error = "store.purchase \"" + s.purchase + "\" is neither success, none nor a purchase failure";
        return std::nullopt;
    }
    // Zero is allowed: the answer is then due at once, but still waits for a Poll.
    if (s.initAfter < 0 || s.purchaseAfter < 0) {
        error = "store delays must not be negative";
        return std::nullopt;
    }
    return s;
}

SimulatedStore::SimulatedStore(StoreSimSettings settings, std::filesystem::path ledgerFile, LogLine log)
    : _settings(std::move(settings)), _ledgerFile(std::move(ledgerFile)), _log(std::move(log)) {
    Load();
}

// The hook's callback holds a pointer to this object, so it must go before the object does. The
// global service pointer is cleared only if it still points here, leaving a store that has since
// replaced this one alone.
SimulatedStore::~SimulatedStore() {
    Detach();
    if (StoreService::Current() == this) StoreService::SetCurrent(nullptr);
}

void SimulatedStore::SetDefaultPrice(const std::string& productId, double price) { _defaultPrices[productId] = price; }

void SimulatedStore::Attach(Engine& engine) {
    // Dropping the earlier hook first keeps a second Attach from polling twice per frame.
    Detach();
    _engine = &engine;
    _hook = engine.AddHook(FramePhase::PlatformEvents, [this] { Poll(); });
}

void SimulatedStore::Detach() {
    // The stored engine is touched only while it is still the current one; after it has gone or
    // been replaced, the pointer is just forgotten.
    if (_engine && Engine::HasCurrent() && &Engine::Current() == _engine) _engine->RemoveHook(_hook);
    _engine = nullptr;
    _hook = 0;
}

double SimulatedStore::Now() const { return Clock::Current().RealtimeSinceStartup(); }

void SimulatedStore::After(double seconds, std::function<void()> action) {
    // The running order number settles ties, so answers with the same due time run in the order
    // they were scheduled.
    _scheduled.push_back({Now() + seconds, _order++, std::move(action)});
}

void SimulatedStore::Poll() {
    const double now = Now();
    // An answer may schedule more; those wait for a later poll.
    std::vector<Scheduled> due;
    // Future answers are moved to the front and stay queued; the rest are taken out before any of
    // them runs, because an action may call After and grow the queue. With now = 2.0 and due times
    // 1.5, 2.5 and 2.0, the 2.5 stays and 1.5 then 2.0 run.
    auto split = std::stable_partition(_scheduled.begin(), _scheduled.end(),
                                       [now](const Scheduled& s) { return s.due > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(_scheduled.end()));
    _scheduled.erase(split, _scheduled.end());
    std::sort(due.begin(), due.end(),
              [](const Scheduled& a, const Scheduled& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Scheduled& s : due) s.action();
}

void SimulatedStore::Record(nlohmann::ordered_json line) const {
    if (_log) _log(line);
}

void SimulatedStore::Initialize(std::vector<StoreProductDefinition> products, StoreListener& listener) {
    // One listener is held at a time, and it is not owned: it must call RemoveListener before it
    // is destroyed.
    _listener = &listener;
    nlohmann::ordered_json ids = nlohmann::ordered_json::array();
    for (const auto& p : products) ids.push_back(p.id);
    Record({{"kind", "store"}, {"call", "initialize"}, {"products", ids}});
    // The product list moves into the action because the answer comes after this call has
    // returned. The settings are read when the action runs, so changes made during the delay still
    // count.
    After(_settings.initAfter, [this, products = std::move(products)] {
        if (!_settings.initFailure.empty()) {
            StoreInitFailure reason = StoreInitFailure::PurchasingUnavailable;
            for (StoreInitFailure f : {StoreInitFailure::PurchasingUnavailable, StoreInitFailure::NoProductsAvailable,
                                       StoreInitFailure::AppNotKnown})
                if (NameOf(f) == _settings.initFailure) reason = f;
            Record({{"kind", "store"}, {"call", "onInitializeFailed"}, {"reason", NameOf(reason)}});
            if (_listener) _listener->OnInitializeFailed(reason);
            return;
        }
        // The list is rebuilt from scratch, so pointers obtained earlier from WithID no longer
        // hold after this.
        _products.clear();
        for (const auto& definition : products) {
            if (Contains(_settings.unlisted, definition.id)) continue;
            StoreProduct p;
            p.id = definition.id;
            p.type = definition.type;
            p.availableToPurchase = !Contains(_settings.unavailable, definition.id);
            // Later lookups win: the fallback, then the seeded default, then the settings. A
            // product seeded at 4.99 with 1.99 in the settings is sold at 1.99 and shown as
            // "$1.99" with the default symbol.
            double price = FallbackPrice;
            if (auto it = _defaultPrices.find(p.id); it != _defaultPrices.end()) price = it->second;
            if (auto it = _settings.prices.find(p.id); it != _settings.prices.end()) price = it->second;
            char text[64];
            std::snprintf(text, sizeof text, "%s%.2f", _settings.currencySymbol.c_str(), price);
            p.localizedPrice = price;
            p.localizedPriceString = text;
            p.isoCurrencyCode = _settings.currency;
            _products.push_back(std::move(p));
        }
        // Set before the listener is told, so that it can look up products and start a purchase
        // from inside OnInitialized.
        _initialized = true;
        nlohmann::ordered_json listed = nlohmann::ordered_json::array();
        for (const auto& p : _products) listed.push_back({{"id", p.id}, {"price", p.localizedPriceString}});
        Record({{"kind", "store"}, {"call", "onInitialized"}, {"products", listed}});
        if (_listener) _listener->OnInitialized(_products);
        // What the app never confirmed comes back now, oldest first.
        const std::vector<Pending> open = _pending;
        // The loop walks a copy because Deliver may confirm a purchase at once, which erases it
        // from _pending.
        for (const Pending& pending : open) {
            StoreProduct* product = Find(pending.product);
            // A pending product that is not listed this time is skipped but stays in the ledger
            // for a later initialisation.
            if (!product) continue;
            StoreProduct purchase = *product;
            purchase.transactionID = pending.transaction;
            purchase.receipt = "{\"Store\":\"GooglePlay\",\"TransactionID\":\"" + pending.transaction + "\"}";
            Record({{"kind", "store"}, {"call", "redeliver"}, {"product", pending.product}, {"transaction", pending.transaction}});
            Deliver(purchase);
        }
    });
}

void SimulatedStore::RemoveListener(StoreListener& listener) {
    // Another listener's request is ignored. Answers already queued still run, but find no
    // listener to tell; a purchase charged meanwhile stays pending.
    if (_listener == &listener) _listener = nullptr;
}

StoreProduct* SimulatedStore::Find(std::string_view id) {
    for (StoreProduct& p : _products)
        if (p.id == id) return &p;
    return nullptr;
}

const StoreProduct* SimulatedStore::WithID(std::string_view id) const {
    if (!_initialized) return nullptr;
    for (const StoreProduct& p : _products)
        if (p.id == id) return &p;
    return nullptr;
}

void SimulatedStore::InitiatePurchase(std::string_view productId) {
    const std::string id(productId);
    Record({{"kind", "store"}, {"call", "initiatePurchase"}, {"product", id}});
    StoreProduct* product = _initialized ? Find(id) : nullptr;
    StoreProduct failed;
    failed.id = id;
    // Refusals also go through the queue, so the listener is never called from inside
    // InitiatePurchase. The product is copied, since the list may be rebuilt before the answer
    // runs.
    auto fail = [this](StoreProduct p, StorePurchaseFailure reason) {
        After(0, [this, p = std::move(p), reason] {
            Record({{"kind", "store"}, {"call", "onPurchaseFailed"}, {"product", p.id}, {"reason", NameOf(reason)}});
            if (_listener) _listener->OnPurchaseFailed(p, reason);
        });
    };
    // The checks run from general to specific, and the first that applies gives the reason: store
    // not ready, product not for sale, another purchase still waiting for its answer.
    if (!_initialized) return fail(failed, StorePurchaseFailure::PurchasingUnavailable);
    if (!product || !product->availableToPurchase) return fail(product ? *product : failed, StorePurchaseFailure::ProductUnavailable);
    if (_purchasing) return fail(*product, StorePurchaseFailure::ExistingPurchasePending);
    // Returns before _purchasing is set, so a purchase left without an answer does not block the
    // following ones.
    if (_settings.purchase == "none") return;
    _purchasing = true;
    // Only the id is captured; Answer looks the product up again, because a pointer into the list
    // could be stale by then.
    After(_settings.purchaseAfter, [this, id] { Answer(id); });
}

void SimulatedStore::Answer(const std::string& productId) {
    // Cleared before the listener is called, so it may start the next purchase from within its
    // callback.
    _purchasing = false;
    StoreProduct* product = Find(productId);
    if (!product) return;
    StorePurchaseFailure reason;
    if (StorePurchaseFailureFrom(_settings.purchase, reason)) {
        Record({{"kind", "store"}, {"call", "onPurchaseFailed"}, {"product", productId}, {"reason", NameOf(reason)}});
        if (_listener) _listener->OnPurchaseFailed(*product, reason);
        return;
    }
    StoreProduct purchase = *product;
    if (!_settings.blankTransaction) {
        char id[48];
        // Numbers are padded to four digits and simply grow longer beyond that: 1 gives
        // "SIM.0001", 12345 gives "SIM.12345".
        std::snprintf(id, sizeof id, "SIM.%04llu", static_cast<unsigned long long>(_nextTransaction++));
        purchase.transactionID = id;
        purchase.receipt = "{\"Store\":\"GooglePlay\",\"TransactionID\":\"" + purchase.transactionID + "\"}";
    }
    // Charged: the store holds it until the app confirms.
    _pending.push_back({purchase.id, purchase.transactionID});
    // Saved before delivery, so a crash in the listener cannot lose the purchase. The counter has
    // already advanced, so a restart does not hand out this id again.
    Save();
    Deliver(purchase);
}

void SimulatedStore::Deliver(const StoreProduct& purchase) {
    Record({{"kind", "store"}, {"call", "processPurchase"}, {"product", purchase.id}, {"transaction", purchase.transactionID}});
    if (!_listener) return;
    // Complete confirms on the spot; with any other result the purchase stays pending until the
    // app calls ConfirmPendingPurchase itself.
    if (_listener->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(purchase);
}

void SimulatedStore::ConfirmPendingPurchase(const StoreProduct& purchase) {
    Record({{"kind", "store"}, {"call", "confirmPendingPurchase"}, {"product", purchase.id}, {"transaction", purchase.transactionID}});
    const auto before = _pending.size();
    // Product and transaction must both match. Confirming something unknown or already confirmed
    // changes nothing, and the ledger is then not rewritten.
    std::erase_if(_pending, [&](const Pending& p) {
        return p.product == purchase.id && p.transaction == purchase.transactionID;
    });
    if (_pending.size() != before) Save();
}

void SimulatedStore::Load() {
    if (_ledgerFile.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(_ledgerFile, ec)) return;
    const auto text = ReadFileText(_ledgerFile);
    // Parsing runs without exceptions: broken text gives a value that is not an object, so it ends
    // in the same error as an unreadable file.
    const Json root = text ? Json::parse(*text, nullptr, false) : Json();
    if (!root.is_object()) {
        Log::Error("simulated store: " + _ledgerFile.string() + " cannot be read; starting with an empty ledger");
        return;
    }
    // A missing or negative counter leaves the numbering at 1. Below, entries without a product
    // and transaction string are dropped one by one, and the others are kept in file order.
    if (const auto it = root.find("nextTransaction"); it != root.end() && it->is_number_unsigned())
        _nextTransaction = it->get<std::uint64_t>();
    if (const auto it = root.find("unconfirmed"); it != root.end() && it->is_array())
        for (const auto& entry : *it)
            if (entry.is_object() && entry.value("product", Json()).is_string() &&
                entry.value("transaction", Json()).is_string())
                _pending.push_back({entry["product"].get<std::string>(), entry["transaction"].get<std::string>()});
}

void SimulatedStore::Save() const {
    if (_ledgerFile.empty()) return;
    nlohmann::ordered_json root{{"nextTransaction", _nextTransaction}, {"unconfirmed", nlohmann::ordered_json::array()}};
    for (const Pending& p : _pending) root["unconfirmed"].push_back({{"product", p.product}, {"transaction", p.transaction}});
    std::error_code ec;
    std::filesystem::create_directories(_ledgerFile.parent_path(), ec);
    // Written aside and moved over, so a crash leaves the old ledger or the new one.
    const auto temp = _ledgerFile.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, so the file is complete on disk
        // under its temporary name when it is moved.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << root.dump(2) << '\n';
        if (!out) {
            Log::Error("simulated store: cannot write " + temp);
            return;
        }
    }
    std::filesystem::rename(temp, _ledgerFile, ec);
    if (ec) Log::Error("simulated store: cannot replace " + _ledgerFile.string() + ": " + ec.message());
}

} // namespace pk
