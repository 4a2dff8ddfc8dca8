/*
 * Describes one board row and its JSON mapping; ConfigManager keeps the rows as a list, so finding
 * one by Id means a search, not a key lookup.
 */
#pragma once

#include "game/core/config/ConfigRow.h"

#include <cstdint>
#include <string>
#include <vector>

// A playable board: level file `LevelShape` with the step budget `LevelSteps` (negative: no limit).
struct cfgLevelData {
    std::int32_t Id = 0;
    std::int32_t Pools = 0;
    std::int32_t LevelShape = 0;
    std::int32_t LevelSteps = 0;
    std::int32_t IsCustomColor = 0;
    std::int32_t CanSpawnRewardBlock = 0;

    // R is either the JSON reader, which fills row, or ConfigRowNamer, which only collects the
    // names.
    template <class R>
    static void Fields(R& r, cfgLevelData& row) {
        r.Field("Id", row.Id);
        r.Field("Pools", row.Pools);
        r.Field("LevelShape", row.LevelShape);
        r.Field("LevelSteps", row.LevelSteps);
        r.Field("IsCustomColor", row.IsCustomColor);
        r.Field("CanSpawnRewardBlock", row.CanSpawnRewardBlock);
    }
};

template <> struct pk::JsonFields<cfgLevelData> : ConfigRowJson<cfgLevelData> {};
