/*
 * Holds the advertising constants as static fields, together with the one list that ties each
 * field to its JSON member. ConstReader walks that list to fill the fields, and ConstValues walks
 * it to save, restore or name them.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Advertising tuning. Filled from "Json/Const/ads_const" at start-up, read-only afterwards.
class ads_const {
public:
    static constexpr std::string_view File = "Json/Const/ads_const";

    // The zero lasts until a file supplies the member; a missing or null member leaves the current
    // value alone.
    static inline std::int32_t customAdsVideoTimeMax = 0;
    static inline std::int32_t unfocusTime = 0;
    static inline std::int32_t unfocusTimeCD = 0;
    static inline bool isOpenCustomAdsVideo = false;
    static inline std::int32_t customAdsVideoUnlockLv = 0;
    static inline std::int32_t GameInterstitialUnlockLevel = 0;
    static inline std::int32_t GameInterstitialIntervalTime = 0;
    static inline std::int32_t GameInterstitialVariationTime = 0;
    static inline std::int32_t InterstitialIntervalTime = 0;  // seconds
    static inline std::int32_t InterstitialUnlockLevel = 0;
    static inline std::int32_t NextInterstitialIntervalTime = 0;
    static inline std::int32_t BannerUnlockLevel = 0;
    // Read through ConfigFile::ReadIntMap and replaced as a whole: {"3": 2} becomes 3 -> 2, while
    // "3" and "03" together are refused as a duplicate key.
    static inline std::map<std::int32_t, std::int32_t> PropWatchAdsData;  // prop id -> count granted per video
    static inline std::vector<std::int32_t> ShowIntervalLevel;  // levels below the unlock level that may show one

    // A field left out here would be neither loaded nor rolled back. Saving and restoring pair
    // values by position and exact type, so both depend on this one list.
    template <class R>
    static void Fields(R& r) {
        r.Field("customAdsVideoTimeMax", customAdsVideoTimeMax);
        r.Field("unfocusTime", unfocusTime);
        r.Field("unfocusTimeCD", unfocusTimeCD);
        r.Field("isOpenCustomAdsVideo", isOpenCustomAdsVideo);
        r.Field("customAdsVideoUnlockLv", customAdsVideoUnlockLv);
        r.Field("GameInterstitialUnlockLevel", GameInterstitialUnlockLevel);
        r.Field("GameInterstitialIntervalTime", GameInterstitialIntervalTime);
        r.Field("GameInterstitialVariationTime", GameInterstitialVariationTime);
        r.Field("InterstitialIntervalTime", InterstitialIntervalTime);
        r.Field("InterstitialUnlockLevel", InterstitialUnlockLevel);
        r.Field("NextInterstitialIntervalTime", NextInterstitialIntervalTime);
        r.Field("BannerUnlockLevel", BannerUnlockLevel);
        r.Field("PropWatchAdsData", PropWatchAdsData);
        r.Field("ShowIntervalLevel", ShowIntervalLevel);
    }
};
