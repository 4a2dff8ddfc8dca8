/*
 * Holds the limits, timing and reward stage of the special gold block as program-wide static
 * values. Fields binds them to their table keys, and until it has run they are 0 or false.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The special gold block. Filled from "Json/Const/specialBlockReward_const" at start-up, read-only afterwards.
class specialBlockReward_const {
public:
    static constexpr std::string_view File = "Json/Const/specialBlockReward_const";

    static inline std::int32_t AssimilationBlockUnlockLevel = 0;
    // Starts false, so code that checks it before loading sees the block as switched off.
    static inline bool AssimilationBlockSwitch = false;
    static inline std::int32_t AvailableDailyLimit = 0;
    static inline std::int32_t CreateCD = 0;
    static inline std::int32_t CollectTimes = 0;
    static inline std::int32_t LevelCreateLimit = 0;
    static inline std::int32_t CoexistingLimit = 0;
    // The stage that splits the cfgSpecialBlockReward rows: with 3, ids 1 to 3 pay in order and id
    // 4 belongs to the rows that are drawn.
    static inline std::int32_t FixedRewardStage = 0;
    static inline std::int32_t AssimilationBlockId = 0;

    template <class R>
    static void Fields(R& r) {
        r.Field("AssimilationBlockUnlockLevel", AssimilationBlockUnlockLevel);
        r.Field("AssimilationBlockSwitch", AssimilationBlockSwitch);
        r.Field("AvailableDailyLimit", AvailableDailyLimit);
        r.Field("CreateCD", CreateCD);
        r.Field("CollectTimes", CollectTimes);
        r.Field("LevelCreateLimit", LevelCreateLimit);
        r.Field("CoexistingLimit", CoexistingLimit);
        r.Field("FixedRewardStage", FixedRewardStage);
        r.Field("AssimilationBlockId", AssimilationBlockId);
    }
};
