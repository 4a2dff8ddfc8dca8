/*
 * Turns store failure reasons into text, reads purchase failures back from text, and holds the
 * pointer to the service in use. One table serves both directions for purchase failures, so a name
 * given by NameOf reads back as the same value.
 */
#include "platform/device/StoreService.h"

#include <array>
#include <utility>

namespace pk {

namespace {

// Not owned: SetCurrent only stores the pointer, so whoever destroys the service must clear it
// first.
StoreService* g_current = nullptr;

constexpr std::array<std::pair<StorePurchaseFailure, std::string_view>, 8> PurchaseFailureNames{{
    {StorePurchaseFailure::PurchasingUnavailable, "PurchasingUnavailable"},
    {StorePurchaseFailure::ExistingPurchasePending, "ExistingPurchasePending"},
    {StorePurchaseFailure::ProductUnavailable, "ProductUnavailable"},
    {StorePurchaseFailure::SignatureInvalid, "SignatureInvalid"},
    {StorePurchaseFailure::UserCancelled, "UserCancelled"},
    {StorePurchaseFailure::PaymentDeclined, "PaymentDeclined"},
    {StorePurchaseFailure::DuplicateTransaction, "DuplicateTransaction"},
    {StorePurchaseFailure::Unknown, "Unknown"},
}};

} // namespace

std::string_view NameOf(StoreInitFailure reason) {
    switch (reason) {
    case StoreInitFailure::PurchasingUnavailable: return "PurchasingUnavailable";
    case StoreInitFailure::NoProductsAvailable: return "NoProductsAvailable";
    case StoreInitFailure::AppNotKnown: return "AppNotKnown";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

std::string_view NameOf(StorePurchaseFailure reason) {
    for (const auto& [value, name] : PurchaseFailureNames)
        if (value == reason) return name;
    return "Unknown";
}

// Compares the whole name, case included; reason is written only on a match.
bool StorePurchaseFailureFrom(std::string_view name, StorePurchaseFailure& reason) {
    for (const auto& [value, text] : PurchaseFailureNames)
        if (text == name) {
            reason = value;
            return true;
        }
    return false;
}

StoreService* StoreService::Current() { return g_current; }
void StoreService::SetCurrent(StoreService* service) { g_current = service; }

} // namespace pk
