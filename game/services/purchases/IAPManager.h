#pragma once

#include "game/core/config/cfgStores.h"
#include "game/core/patterns/SceneSingletonRoot.h"
#include "platform/device/StoreService.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A store row registered with the purchase service: the row's full id
// ("<Google Play id>|<Apple id>") and the service's product type.
struct ProductInfo {
    std::string ProductId;
    std::int32_t Type = 0;
};

// The listener of the phone's purchase service (pk::StoreService::Current()):
// registers the products, starts purchases and hands every answer on.
//
// A purchase stays open with the service until the answer handler says it
// may be confirmed, which it does only once the grant is on disk: a purchase
// the app dies on is delivered again at the next initialisation.
class IAPManager : public SceneSingletonRoot<IAPManager>, public pk::StoreListener {
public:
    static constexpr std::string_view GooglePlay = "GooglePlay";

    // success, the products (all of them on success, none on failure), the failure reason's name.
    using InitCallback = std::function<void(bool, const std::vector<pk::StoreProduct>&, const std::string&)>;
    // success, the product of the answer (with its transaction id), the failure reason's name.
    // Answers whether the purchase may be confirmed with the service now.
    using BuyCallback = std::function<bool(bool, const pk::StoreProduct&, const std::string&)>;

    InitCallback OnInitCallback;
    BuyCallback OnBuyCallback;

    // OnInitSuccEndCall: run after every successful initialisation, in the
    // order added. Remove with the token before the handler's owner goes.
    std::uint64_t AddInitSuccEnd(std::function<void()> handler);
    void RemoveInitSuccEnd(std::uint64_t token);
    std::size_t InitSuccEndCount() const { return _onInitSuccEndCall.size(); }

    // The part of a store-table id before the first "|"; the whole text without one.
    static std::string ProductId(std::string_view id);

    // Nothing when initialised already; otherwise registers every product
    // (also under GooglePlay) and starts the service. Without a service the
    // initialisation fails at once ("PurchasingUnavailable").
    void Init(std::vector<ProductInfo> infos);
    // Starts a purchase of the row's product: false when not initialised,
    // or the service does not list the product or cannot sell it now.
    bool Buy(const cfgStores& cfg);
    bool IsInitialized() const { return _storeC != nullptr; }
    const std::vector<ProductInfo>& Infos() const { return _infos; }

    // Restoring is an Apple-store matter; elsewhere the callback runs at once.
    void RestorePurchases(const std::function<void(bool)>& callback);
    // "US$1.99" -> {"US$", "1.99"}: split before the first digit.
    static std::pair<std::string, std::string> MoneySplit(std::string_view str);
    // The currency part, then the number times sale with two decimals.
    static std::string MoneyStrSale(std::string_view str, float sale);
    // Subscriptions are not sold here: nothing to read.
    void AnalysisSubscriptionProduct(const std::vector<pk::StoreProduct>& products);
    bool _checkIfProductIsAvailableForSubscriptionManager(std::string_view receipt) const;
    void _debug(std::string_view) const {}

    // pk::StoreListener
    void OnInitialized(const std::vector<pk::StoreProduct>& products) override;
    void OnInitializeFailed(pk::StoreInitFailure reason) override;
    pk::PurchaseProcessingResult ProcessPurchase(const pk::StoreProduct& purchase) override;
    void OnPurchaseFailed(const pk::StoreProduct& product, pk::StorePurchaseFailure reason) override;

protected:
    void Destructor() override;

private:
    pk::StoreService* _storeC = nullptr;
    pk::StoreService* _initialising = nullptr;
    std::vector<ProductInfo> _infos;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> _onInitSuccEndCall;
    std::uint64_t _nextToken = 1;
};
