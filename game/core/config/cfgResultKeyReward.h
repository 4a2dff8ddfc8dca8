#pragma once

#include "game/core/config/ConfigRow.h"

#include <cstdint>
#include <string>
#include <vector>

// A chest-room reward of group `GtoupIdevelId` (the member is spelled so in the table).
struct cfgResultKeyReward {
    std::int32_t id = 0;
    std::int32_t GtoupIdevelId = 0;
    std::string Rewards;  // reward list
    std::int32_t FreeRewardsWeightScore = 0;
    std::int32_t IsSpecialReward = 0;

    template <class R>
    static void Fields(R& r, cfgResultKeyReward& row) {
        r.Field("id", row.id);
        r.Field("GtoupIdevelId", row.GtoupIdevelId);
        r.Field("Rewards", row.Rewards);
        r.Field("FreeRewardsWeightScore", row.FreeRewardsWeightScore);
        r.Field("IsSpecialReward", row.IsSpecialReward);
    }
};

template <> struct pk::JsonFields<cfgResultKeyReward> : ConfigRowJson<cfgResultKeyReward> {};
