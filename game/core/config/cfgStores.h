/*
 * Holds one product of the in-app shop and lists its members, each under its table key, to the
 * visitor given to Fields.
 */
#pragma once

#include "game/core/config/ConfigRow.h"

#include <cstdint>
#include <string>
#include <vector>

// An in-app product. `price` is the localised price, empty until the store has answered.
struct cfgStores {
    std::int32_t index = 0;
    std::string id;
    std::int32_t productType = 0;
    std::int32_t gType = 0;
    std::string iconTemplate;
    std::string name;
    std::int32_t discount = 0;
    std::string price;
    std::string item;  // reward list
    float usd = 0.0f;

    template <class R>
    static void Fields(R& r, cfgStores& row) {
        r.Field("index", row.index);
        r.Field("id", row.id);
        r.Field("productType", row.productType);
        r.Field("gType", row.gType);
        r.Field("iconTemplate", row.iconTemplate);
        r.Field("name", row.name);
        r.Field("discount", row.discount);
        // Listed like the other columns, so a visitor that writes into the row can set the price
        // too, not just the store's answer.
        r.Field("price", row.price);
        r.Field("item", row.item);
        r.Field("usd", row.usd);
    }
};

template <> struct pk::JsonFields<cfgStores> : ConfigRowJson<cfgStores> {};
