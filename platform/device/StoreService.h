#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

// What a phone's in-app purchase service offers the game: products registered
// per store, a listener told of initialisation and of every purchase answer,
// localized metadata, purchase initiation and the confirmation that ends a
// purchase. A purchase the app never confirms is delivered again at the next
// initialisation, so an app that dies while granting loses nothing.
//
// Answers arrive on the main thread, during the platform-events phase.

enum class StoreProductType : int { Consumable = 0, NonConsumable = 1, Subscription = 2 };

enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class StorePurchaseFailure {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

std::string_view NameOf(StoreInitFailure reason);
std::string_view NameOf(StorePurchaseFailure reason);
// The reason a name gives; false for a name that is none of them.
bool StorePurchaseFailureFrom(std::string_view name, StorePurchaseFailure& reason);

// A product as the app registers it: its id, type and the id per store name.
struct StoreProductDefinition {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
    std::map<std::string, std::string> storeIds;
};

// A product as the service knows it. transactionID and receipt are set on the
// product of a purchase answer only.
struct StoreProduct {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
    bool availableToPurchase = true;
    std::string localizedPriceString;
    double localizedPrice = 0;
    std::string isoCurrencyCode;
    std::string transactionID;
    std::string receipt;
};

// The listener's answer to a purchase: Complete ends it with the service at
// once; Pending keeps it open until ConfirmPendingPurchase (or redelivers it
// at the next initialisation when that never comes).
enum class PurchaseProcessingResult { Complete, Pending };

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(const std::vector<StoreProduct>& products) = 0;
    virtual void OnInitializeFailed(StoreInitFailure reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& purchase) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason) = 0;
};

class StoreService {
public:
    virtual ~StoreService() = default;

    // Registers the products and starts initialising; the outcome reaches
    // listener later. A listener must be removed before it is destroyed.
    virtual void Initialize(std::vector<StoreProductDefinition> products, StoreListener& listener) = 0;
    virtual void RemoveListener(StoreListener& listener) = 0;
    // The product of that id after a successful initialisation; none before
    // or for an id the service does not list.
    virtual const StoreProduct* WithID(std::string_view id) const = 0;
    virtual void InitiatePurchase(std::string_view productId) = 0;
    virtual void ConfirmPendingPurchase(const StoreProduct& purchase) = 0;

    // The service the game uses; none until one is made current.
    static StoreService* Current();
    static void SetCurrent(StoreService* service);
};

} // namespace pk
