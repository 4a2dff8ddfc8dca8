/*
 * Turns a store table row into what the selling views show: the price text, the state of the buy
 * button and the parsed reward list.
 */
#include "game/meta/store/StorePrice.h"

#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MText.h"
#include "platform/engine/Log.h"

#include <charconv>

namespace StorePrice {

std::string UsdText(float usd) {
    // The float's own shortest form: printing it as a double would show the
    // binary value's tail ("4.9899997").
    char digits[32];
    // to_chars writes no terminating null, so the string is built from the range that ends at end.
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, usd);
    if (error != std::errc()) return "$";
    return "$" + std::string(digits, end);
}

void Apply(const cfgStores& row, MButton* buyButton, MText* priceText) {
    const bool ready = !row.price.empty();
    if (buyButton) buyButton->interactable(ready);
    if (priceText) priceText->SetText(ready ? row.price : UsdText(row.usd));
}

StringExtend::IntTable Rewards(const cfgStores& row) {
    try {
        // Only ListTextError is turned into an empty list; any other exception passes on to the
        // caller.
        return StringExtend::ToInt(std::string_view(row.item));
    } catch (const ListTextError& e) {
        pk::Log::Error("cfgStores row " + std::to_string(row.index) + ": item \"" + row.item + "\": " + e.what());
        return {};
    }
}

} // namespace StorePrice
