#pragma once

#include "game/core/config/cfgStores.h"
#include "game/core/util/StringExtend.h"

#include <string>

class MButton;
class MText;

namespace StorePrice {

// "$" and the dollar price in the shortest text that reads back as the
// table's value: 4.99 gives "$4.99".
std::string UsdText(float usd);

// What a selling row shows: the store's localised price once the purchase
// service has answered, the table's dollar price until then. The buy button
// is live only with a localised price; either may be missing.
void Apply(const cfgStores& row, MButton* buyButton, MText* priceText);

// The row's reward list; a malformed one is logged and gives no rows.
StringExtend::IntTable Rewards(const cfgStores& row);

} // namespace StorePrice
