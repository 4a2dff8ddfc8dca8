/*
 * Describes one gift pack row and lists its members once for both JSON mapping and name listing.
 * ConfigManager loads the rows into a list without a check of their own, so limits on single
 * values are not enforced at that step.
 */
#pragma once

#include "game/core/config/ConfigRow.h"

#include <cstdint>
#include <string>
#include <vector>

// A gift pack offered on the home screen.
struct cfgGift {
    std::int32_t id = 0;
    // Lists such as this one arrive as a single text; the mapping does not split them, so that is
    // left to the reader of the row.
    std::string storeIndex;  // index list
    std::int32_t associationId = 0;
    std::string icon;
    std::string propIcon;
    std::string popTemplate;
    std::string showTime;
    std::string showWeek;  // id list
    std::string popConditions;
    std::int32_t continueTime = 0;
    bool isOnceBuy = false;
    bool isLoop = false;
    bool isUnlockAll = false;
    std::int32_t popCycle = 0;

    template <class R>
    static void Fields(R& r, cfgGift& row) {
        r.Field("id", row.id);
        r.Field("storeIndex", row.storeIndex);
        r.Field("associationId", row.associationId);
        r.Field("icon", row.icon);
        r.Field("propIcon", row.propIcon);
        r.Field("popTemplate", row.popTemplate);
        r.Field("showTime", row.showTime);
        r.Field("showWeek", row.showWeek);
        r.Field("popConditions", row.popConditions);
        r.Field("continueTime", row.continueTime);
        r.Field("isOnceBuy", row.isOnceBuy);
        r.Field("isLoop", row.isLoop);
        r.Field("isUnlockAll", row.isUnlockAll);
        r.Field("popCycle", row.popCycle);
    }
};

// Must be visible before the row is first read from JSON, because it routes pk::JsonReader to
// Fields.
template <> struct pk::JsonFields<cfgGift> : ConfigRowJson<cfgGift> {};
