/*
 * Pairs a level id with its reward text, and Fields hands both to a visitor by reference, under
 * the same names as the members.
 */
#pragma once

#include "game/core/config/ConfigRow.h"

#include <cstdint>
#include <string>
#include <vector>

// A row of "Json/cfgVictoryFixedRewards" (loaded; nothing reads it).
struct cfgVictoryFixedRewards {
    std::int32_t LevelId = 0;
    std::string Rewards;

    template <class R>
    static void Fields(R& r, cfgVictoryFixedRewards& row) {
        r.Field("LevelId", row.LevelId);
        r.Field("Rewards", row.Rewards);
    }
};

template <> struct pk::JsonFields<cfgVictoryFixedRewards> : ConfigRowJson<cfgVictoryFixedRewards> {};
