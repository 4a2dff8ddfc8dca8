#pragma once

#include "game/core/config/ConfigRow.h"

#include <cstdint>
#include <string>
#include <vector>

// The need and reward of a player level; `userLevelId` -1 marks rows that repeat.
struct cfgUserLevel {
    std::int32_t id = 0;
    std::int32_t userLevelId = 0;
    std::string rewards;  // reward list
    std::int32_t needScore = 0;

    template <class R>
    static void Fields(R& r, cfgUserLevel& row) {
        r.Field("id", row.id);
        r.Field("userLevelId", row.userLevelId);
        r.Field("rewards", row.rewards);
        r.Field("needScore", row.needScore);
    }
};

template <> struct pk::JsonFields<cfgUserLevel> : ConfigRowJson<cfgUserLevel> {};
