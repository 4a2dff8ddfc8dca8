/*
 * Keeps the gift pack settings as one program-wide set of static values, so there is no object to
 * create or pass around. Fields binds each value to its key in the table; until that has run,
 * numbers are 0 and strings are empty.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Gift pack tiers and slots. Filled from "Json/Const/gift_const" at start-up, read-only afterwards.
class gift_const {
public:
    static constexpr std::string_view File = "Json/Const/gift_const";

    static inline std::int32_t giftStallsMin = 0;
    static inline std::int32_t giftStallsMax = 0;
    static inline std::int32_t giftStallsDefault = 0;
    // Kept as text, so a reader has to interpret it and cope with the empty string it holds before
    // loading.
    static inline std::string giftStallsUpCondition;
    static inline std::string giftStallsDownTime;
    static inline std::int32_t showGiftButtonNum = 0;
    static inline std::string giftStallsUpDirectly;

    template <class R>
    static void Fields(R& r) {
        r.Field("giftStallsMin", giftStallsMin);
        r.Field("giftStallsMax", giftStallsMax);
        r.Field("giftStallsDefault", giftStallsDefault);
        r.Field("giftStallsUpCondition", giftStallsUpCondition);
        r.Field("giftStallsDownTime", giftStallsDownTime);
        r.Field("showGiftButtonNum", showGiftButtonNum);
        r.Field("giftStallsUpDirectly", giftStallsUpDirectly);
    }
};
