#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Challenge levels past the fixed challenge table. Filled from "Json/Const/challenge_const" at start-up, read-only afterwards.
class challenge_const {
public:
    static constexpr std::string_view File = "Json/Const/challenge_const";

    static inline std::vector<std::int32_t> CycleTailNumbers;  // last digits of challenge levels
    static inline std::int32_t CycleStartLevel = 0;
    static inline std::vector<std::int32_t> CyclePool;  // pool numbers, drawn from
    static inline std::vector<std::int32_t> CycleRewardPool;  // reward rows, drawn from

    template <class R>
    static void Fields(R& r) {
        r.Field("CycleTailNumbers", CycleTailNumbers);
        r.Field("CycleStartLevel", CycleStartLevel);
        r.Field("CyclePool", CyclePool);
        r.Field("CycleRewardPool", CycleRewardPool);
    }
};
