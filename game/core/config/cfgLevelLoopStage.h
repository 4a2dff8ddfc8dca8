/*
 * Describes one rotation stage and its JSON mapping; the loaded list goes through
 * ConfigChecks::LevelLoopStage before ConfigManager keeps it.
 */
#pragma once

#include "game/core/config/ConfigRow.h"

#include <cstdint>
#include <string>
#include <vector>

// A stage of the pool rotation that starts at `StartLevel`.
struct cfgLevelLoopStage {
    std::int32_t Id = 0;
    std::int32_t LoopOrder = 0;
    // A real JSON array, unlike the id lists that other rows hold as text.
    std::vector<std::int32_t> PoolIds;
    std::int32_t StartLevel = 0;

    template <class R>
    static void Fields(R& r, cfgLevelLoopStage& row) {
        r.Field("Id", row.Id);
        r.Field("LoopOrder", row.LoopOrder);
        r.Field("PoolIds", row.PoolIds);
        r.Field("StartLevel", row.StartLevel);
    }
};

template <> struct pk::JsonFields<cfgLevelLoopStage> : ConfigRowJson<cfgLevelLoopStage> {};
