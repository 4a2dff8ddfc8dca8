#pragma once

#include "game/core/config/ConfigRow.h"

#include <cstdint>
#include <string>
#include <vector>

// A level-progress chest; row 0 is the template that repeats past the table.
struct cfgLevelChest {
    std::int32_t Index = 0;
    std::int32_t LevelId = 0;
    std::string Rewards;  // reward list
    bool IsUnLockAtlas = false;

    template <class R>
    static void Fields(R& r, cfgLevelChest& row) {
        r.Field("Index", row.Index);
        r.Field("LevelId", row.LevelId);
        r.Field("Rewards", row.Rewards);
        r.Field("IsUnLockAtlas", row.IsUnLockAtlas);
    }
};

template <> struct pk::JsonFields<cfgLevelChest> : ConfigRowJson<cfgLevelChest> {};
