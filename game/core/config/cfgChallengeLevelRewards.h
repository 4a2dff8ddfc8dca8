#pragma once

#include "game/core/config/ConfigRow.h"

#include <cstdint>
#include <string>
#include <vector>

// A challenge reward row, addressed by its position in the table.
struct cfgChallengeLevelRewards {
    std::int32_t Id = 0;
    std::string Rewards;  // reward list

    template <class R>
    static void Fields(R& r, cfgChallengeLevelRewards& row) {
        r.Field("Id", row.Id);
        r.Field("Rewards", row.Rewards);
    }
};

template <> struct pk::JsonFields<cfgChallengeLevelRewards> : ConfigRowJson<cfgChallengeLevelRewards> {};
