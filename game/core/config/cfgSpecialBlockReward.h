#pragma once

#include "game/core/config/ConfigRow.h"

#include <cstdint>
#include <string>
#include <vector>

// Gold paid by the special block; ids up to the fixed stage pay in order, the rest are drawn.
struct cfgSpecialBlockReward {
    std::int32_t id = 0;
    std::int32_t goldCount = 0;

    template <class R>
    static void Fields(R& r, cfgSpecialBlockReward& row) {
        r.Field("id", row.id);
        r.Field("goldCount", row.goldCount);
    }
};

template <> struct pk::JsonFields<cfgSpecialBlockReward> : ConfigRowJson<cfgSpecialBlockReward> {};
