#pragma once

#include "game/core/config/ConfigRow.h"

#include <cstdint>
#include <string>
#include <vector>

// A fixed challenge: played before the normal level `LevelId`, on a board of pool `LevelConfig`, paying reward row `Reward`.
struct cfgChallengeLevel {
    std::int32_t Id = 0;
    std::int32_t LevelId = 0;
    std::int32_t LevelConfig = 0;
    std::int32_t Reward = 0;

    template <class R>
    static void Fields(R& r, cfgChallengeLevel& row) {
        r.Field("Id", row.Id);
        r.Field("LevelId", row.LevelId);
        r.Field("LevelConfig", row.LevelConfig);
        r.Field("Reward", row.Reward);
    }
};

template <> struct pk::JsonFields<cfgChallengeLevel> : ConfigRowJson<cfgChallengeLevel> {};
