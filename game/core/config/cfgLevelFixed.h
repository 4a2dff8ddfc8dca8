#pragma once

#include "game/core/config/ConfigRow.h"

#include <cstdint>
#include <string>
#include <vector>

// The row of a level number that does not come from the pools (keyed by level number).
struct cfgLevelFixed {
    std::int32_t LevelId = 0;
    std::int32_t KeyCount = 0;
    std::string SkinColor;

    template <class R>
    static void Fields(R& r, cfgLevelFixed& row) {
        r.Field("LevelId", row.LevelId);
        r.Field("KeyCount", row.KeyCount);
        r.Field("SkinColor", row.SkinColor);
    }
};

template <> struct pk::JsonFields<cfgLevelFixed> : ConfigRowJson<cfgLevelFixed> {};
