/*
 * Holds the settings for result keys and the chest room as program-wide static values, which
 * Fields offers to a visitor under their table keys.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Keys on pieces and the chest room. Filled from "Json/Const/resultKeyReward_const" at start-up, read-only afterwards.
class resultKeyReward_const {
public:
    static constexpr std::string_view File = "Json/Const/resultKeyReward_const";

    static inline std::int32_t ResultKeyUnlockLevel = 0;
    // With {1, 3} the count lies between 1 and 3. The list is empty until loaded, so neither bound
    // may be read before then.
    static inline std::vector<std::int32_t> ResultKeyAppearNum;  // smallest, largest random key count
    static inline std::int32_t ResultKeyRandomStartLevel = 0;
    // The initial 0 doesn't meet this rule, so dividing or taking a remainder by it is valid only
    // after loading.
    static inline std::int32_t ResultKeyRandomLevelinterval = 0;  // above 0
    static inline std::int32_t ResultKeyRewardadditionalAder = 0;
    static inline std::int32_t ResultKeyRewardADNum = 0;

    template <class R>
    static void Fields(R& r) {
        r.Field("ResultKeyUnlockLevel", ResultKeyUnlockLevel);
        r.Field("ResultKeyAppearNum", ResultKeyAppearNum);
        r.Field("ResultKeyRandomStartLevel", ResultKeyRandomStartLevel);
        r.Field("ResultKeyRandomLevelinterval", ResultKeyRandomLevelinterval);
        r.Field("ResultKeyRewardadditionalAder", ResultKeyRewardadditionalAder);
        r.Field("ResultKeyRewardADNum", ResultKeyRewardADNum);
    }
};
