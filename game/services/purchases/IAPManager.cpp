/*
 * Connects the game to the phone's purchase service, from registering products to answering each
 * delivered purchase. Init parks the service in _initialising, and a successful answer moves it to
 * _storeC, the pointer that opens Buy. Purchase results come back later through the listener
 * methods, which consult the ledger and OnBuyCallback before telling the service whether to close
 * the purchase. Both callbacks should be set before Init, because a failure can be reported from
 * inside it.
 */
#include "game/services/purchases/IAPManager.h"

#include "game/core/util/NumberText.h"
#include "game/core/util/StringExtend.h"
#include "game/services/analytics/LogEvent.h"
#include "game/services/native/AppsflyerSDK.h"
#include "game/services/purchases/PurchaseLedger.h"
#include "platform/engine/Log.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

std::uint64_t IAPManager::AddInitSuccEnd(std::function<void()> handler) {
    // Tokens count up and are not reused, so a stale token cannot remove a handler added later.
    const std::uint64_t token = _nextToken++;
    _onInitSuccEndCall.emplace_back(token, std::move(handler));
    return token;
}

void IAPManager::RemoveInitSuccEnd(std::uint64_t token) {
    std::erase_if(_onInitSuccEndCall, [token](const auto& entry) { return entry.first == token; });
}

std::string IAPManager::ProductId(std::string_view id) { return std::string(id.substr(0, id.find('|'))); }

void IAPManager::Init(std::vector<ProductInfo> infos) {
    // A failed attempt leaves _storeC null, so Init may be called again after it.
    if (IsInitialized()) return;
    _infos = std::move(infos);
    pk::StoreService* service = pk::StoreService::Current();
    if (!service) {
        OnInitializeFailed(pk::StoreInitFailure::PurchasingUnavailable);
        return;
    }
    std::vector<pk::StoreProductDefinition> products;
    for (const ProductInfo& info : _infos) {
        const std::string id = ProductId(info.ProductId);
        // Type is cast unchecked, so the numbers in the store table must match the values of
        // StoreProductType.
        products.push_back({id, static_cast<pk::StoreProductType>(info.Type), {{std::string(GooglePlay), id}}});
    }
    // Must be set before Initialize: OnInitialized copies it into _storeC, and an answer given
    // during the call would otherwise copy null.
    _initialising = service;
    service->Initialize(std::move(products), *this);
}

bool IAPManager::Buy(const cfgStores& cfg) {
    const std::string id = ProductId(cfg.id);
    // Counted before the checks, so clicks that start no purchase are logged too; the buy event
    // below is sent only when one starts.
    LogEvent::I().ShoppingCommodityClick(id);
    if (!IsInitialized()) return false;
    const pk::StoreProduct* product = _storeC->WithID(id);
    if (!product || !product->availableToPurchase) return false;
    LogEvent::I().ShoppingCommodityBuy(id);
    // True means only that the request was made; the outcome arrives through ProcessPurchase or
    // OnPurchaseFailed.
    _storeC->InitiatePurchase(id);
    return true;
}

void IAPManager::RestorePurchases(const std::function<void(bool)>& callback) {
    if (callback) callback(true);
}

// The cast to unsigned char is needed because currency signs in UTF-8 have bytes that are negative
// as plain char, which isdigit must not be given. A text without digits goes wholly into the first
// part.
std::pair<std::string, std::string> IAPManager::MoneySplit(std::string_view str) {
    std::size_t i = 0;
    while (i < str.size() && !std::isdigit(static_cast<unsigned char>(str[i]))) ++i;
    return {std::string(str.substr(0, i)), std::string(str.substr(i))};
}

// The factor sale is what remains, not what is taken off: "US$4.00" with 0.25 gives "US$1.00". A
// text without digits counts as zero, so "Free" gives "Free0.00".
std::string IAPManager::MoneyStrSale(std::string_view str, float sale) {
    auto [currency, number] = MoneySplit(str);
    double value = 0;
    // The number starts with a digit when not empty, so what stod can still throw is out_of_range,
    // for a value too large for a double.
    try {
        value = number.empty() ? 0.0 : std::stod(number);
    } catch (const std::exception&) {
        value = 0;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value * sale);
    return currency + buffer;
}

void IAPManager::AnalysisSubscriptionProduct(const std::vector<pk::StoreProduct>&) {}

bool IAPManager::_checkIfProductIsAvailableForSubscriptionManager(std::string_view receipt) const {
    return !receipt.empty();
}

void IAPManager::OnInitialized(const std::vector<pk::StoreProduct>& products) {
    // Set before any callback runs, so that IsInitialized is already true and Buy works from
    // inside them.
    _storeC = _initialising;
    _initialising = nullptr;
    if (OnInitCallback) OnInitCallback(true, products, "");
    // A handler may remove itself (or another) while they run.
    const auto handlers = _onInitSuccEndCall;
    // The loop runs over the copy: a handler removed during the pass is still called in it, and
    // one added waits for the next initialisation.
    for (const auto& [token, handler] : handlers)
        if (handler) handler();
}

void IAPManager::OnInitializeFailed(pk::StoreInitFailure reason) {
    _initialising = nullptr;
    const std::string name(pk::NameOf(reason));
    pk::Log::Warning("IAPManager: the purchase service did not initialise: " + name);
    if (OnInitCallback) OnInitCallback(false, {}, name);
}

pk::PurchaseProcessingResult IAPManager::ProcessPurchase(const pk::StoreProduct& purchase) {
    const bool blank = purchase.transactionID.find_first_not_of(" \t\r\n") == std::string::npos;
    if (blank || !StringExtend::IsUtf8(purchase.transactionID)) {
        // Nothing can tell this purchase from another one, or record it:
        // granting it could grant twice. It stays open with the store.
        pk::Log::Error("IAPManager: a purchase of \"" + purchase.id + "\" came " +
                       (blank ? "without a transaction id" : "with a transaction id that is not UTF-8"));
        // The handler's answer is ignored here; the purchase stays pending whatever it returns.
        if (OnBuyCallback) OnBuyCallback(false, purchase, blank ? "MissingTransactionId" : "InvalidTransactionId");
        return pk::PurchaseProcessingResult::Pending;
    }
    // Catches a purchase granted earlier but not confirmed, for example when the app died in
    // between. It is closed without calling OnBuyCallback, so nothing is granted or reported
    // again.
    if (PurchaseLedger::Has(purchase.transactionID)) {
        pk::Log::Info("IAPManager: transaction " + purchase.transactionID + " was granted before; confirming it");
        return pk::PurchaseProcessingResult::Complete;
    }
    // Without a handler nothing could grant the purchase, so it stays open. The revenue event
    // follows only a true answer, which keeps purchases left pending out of the revenue.
    if (!OnBuyCallback || !OnBuyCallback(true, purchase, "")) return pk::PurchaseProcessingResult::Pending;
    NativeTable values;
    values.Set("af_currency", purchase.isoCurrencyCode);
    values.Set("af_revenue", NumberText::Format(purchase.localizedPrice));
    values.Set("af_quantity", std::string("1"));
    values.Set("af_content_type", purchase.transactionID);
    values.Set("af_content_id", purchase.id);
    AppsflyerSDK::SendEvent("af_purchase", &values);
    return pk::PurchaseProcessingResult::Complete;
}

void IAPManager::OnPurchaseFailed(const pk::StoreProduct& product, pk::StorePurchaseFailure reason) {
    // There is nothing to confirm after a failure, so the returned bool is dropped.
    if (OnBuyCallback) OnBuyCallback(false, product, std::string(pk::NameOf(reason)));
}

void IAPManager::Destructor() {
    pk::StoreService* service = pk::StoreService::Current();
    // The remembered pointers are only compared, not dereferenced, in case the service has been
    // replaced since. The null test comes first because a null service would equal an unset
    // pointer.
    if (service && (service == _storeC || service == _initialising)) service->RemoveListener(*this);
    _storeC = nullptr;
    _initialising = nullptr;
}
