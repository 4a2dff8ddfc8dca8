/*
 * Describes one reward row and maps its members to JSON; ConfigManager loads the rows as a list in
 * file order.
 */
#pragma once

#include "game/core/config/ConfigRow.h"

#include <cstdint>
#include <string>
#include <vector>

// A row of "Json/cfgBullionCollectRewards" (loaded; nothing reads it).
struct cfgBullionCollectRewards {
    std::int32_t TaskId = 0;
    std::int32_t BullionCount = 0;
    // A list of integer lists; the inner lists may differ in length as far as this type goes.
    std::vector<std::vector<std::int32_t>> Rewards;

    template <class R>
    static void Fields(R& r, cfgBullionCollectRewards& row) {
        r.Field("TaskId", row.TaskId);
        r.Field("BullionCount", row.BullionCount);
        r.Field("Rewards", row.Rewards);
    }
};

template <> struct pk::JsonFields<cfgBullionCollectRewards> : ConfigRowJson<cfgBullionCollectRewards> {};
