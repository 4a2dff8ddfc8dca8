#pragma once

#include "game/core/config/ConfigRow.h"

#include <cstdint>
#include <string>
#include <vector>

// The gifts of one price tier and trigger type, in offer order.
struct cfgGiftStalls {
    std::int32_t stalls = 0;
    std::int32_t triggerType = 0;
    std::string giftIds;  // id list

    template <class R>
    static void Fields(R& r, cfgGiftStalls& row) {
        r.Field("stalls", row.stalls);
        r.Field("triggerType", row.triggerType);
        r.Field("giftIds", row.giftIds);
    }
};

template <> struct pk::JsonFields<cfgGiftStalls> : ConfigRowJson<cfgGiftStalls> {};
