#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The player level. Filled from "Json/Const/userLevel_const" at start-up, read-only afterwards.
class userLevel_const {
public:
    static constexpr std::string_view File = "Json/Const/userLevel_const";

    static inline std::int32_t FunctionStage = 0;  // 0 switches the player level off
    static inline std::int32_t NormalScore = 0;
    static inline std::int32_t OtherGoldNumber = 0;
    static inline std::int32_t LevelUpInterstitialCD = 0;  // seconds

    template <class R>
    static void Fields(R& r) {
        r.Field("FunctionStage", FunctionStage);
        r.Field("NormalScore", NormalScore);
        r.Field("OtherGoldNumber", OtherGoldNumber);
        r.Field("LevelUpInterstitialCD", LevelUpInterstitialCD);
    }
};
