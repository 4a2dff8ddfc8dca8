/*
 * Holds the economy and general constants as static fields, with one list mapping them to JSON
 * members. ConfigManager loads this class before the tables and passes the result to
 * ConfigChecks::BaseConst; if that refuses it, the same list is used to put the former values
 * back. Other code reads the fields directly, with no accessor in between.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Economy and general tuning. Filled from "Json/Const/base_const" at start-up, read-only afterwards.
class base_const {
public:
    // LoadConst hands this path to ConfigFile::Load, so it serves for the overlay copy and the
    // built-in copy alike.
    static constexpr std::string_view File = "Json/Const/base_const";

    // Starts empty, and neither this class nor ConstReader fixes its length.
    static inline std::vector<std::int32_t> PigBankRange;
    static inline std::int32_t PigGetReward = 0;
    static inline std::int32_t PigUnlockLv = 0;
    static inline std::int32_t EnergyAutoRecoveryUpLimit = 0;  // recovery cap
    static inline std::int32_t MaxEnergy = 0;
    static inline std::int32_t UnlimitedEnergyLv = 0;  // -1: always unlimited
    static inline std::int32_t EnergyAutoRecoveryTime = 0;  // seconds per point, above 0
    // The two numbers are told apart by position alone, so their order in the file matters.
    static inline std::vector<std::int32_t> EnergyGoldBuyData;  // gold price, energy bought
    static inline std::int32_t AdFreeUnlockLv = 0;
    static inline std::int32_t NoAdPopCd = 0;  // seconds
    static inline std::int32_t NoAdPopCount = 0;
    static inline std::int32_t LuckyPrizeUnlockLv = 0;
    // ConstReader stores this text as written; only integer and float fields get a conversion from
    // text.
    static inline std::string LuckyPrizeStartTime;
    static inline std::int32_t LuckyPrizeDuration = 0;
    static inline std::int32_t LuckyPrizeCoolingTime = 0;
    static inline std::int32_t UnlockRoomDesignTutorialsLevel = 0;
    static inline std::int32_t UnlockMainMenuPanelLevel = 0;
    static inline std::vector<std::int32_t> AutoEjectDialogOrder;
    static inline std::int32_t AutoEjectDialogMaxNumber = 0;
    static inline std::string CollectBullionOpenDate;
    static inline std::int32_t CollectBullionUnlockLevel = 0;
    static inline std::int32_t CollectBullionDuration = 0;
    static inline std::int32_t CollectBullionCoolingTime = 0;
    static inline std::int32_t OrderLayerConst = 0;
    static inline std::int32_t LevelIdForGear = 0;
    static inline std::int32_t LevelIdForJelly = 0;
    static inline std::int32_t DefaultSkinID = 0;
    static inline std::int32_t DefaultSkinColorID = 0;

    // Each name must match the JSON member exactly, including case; a misspelt one raises no error
    // here and the field simply keeps its value. Reordering entries is harmless to loading, since
    // members are looked up by name, but it changes the order that ConstValues::Names returns.
    template <class R>
    static void Fields(R& r) {
        r.Field("PigBankRange", PigBankRange);
        r.Field("PigGetReward", PigGetReward);
        r.Field("PigUnlockLv", PigUnlockLv);
        r.Field("EnergyAutoRecoveryUpLimit", EnergyAutoRecoveryUpLimit);
        r.Field("MaxEnergy", MaxEnergy);
        r.Field("UnlimitedEnergyLv", UnlimitedEnergyLv);
        // The member may be a number or a text: "600" is stored as 600, while "600s" makes the
        // whole file be refused.
        r.Field("EnergyAutoRecoveryTime", EnergyAutoRecoveryTime);
        r.Field("EnergyGoldBuyData", EnergyGoldBuyData);
        r.Field("AdFreeUnlockLv", AdFreeUnlockLv);
        r.Field("NoAdPopCd", NoAdPopCd);
        r.Field("NoAdPopCount", NoAdPopCount);
        r.Field("LuckyPrizeUnlockLv", LuckyPrizeUnlockLv);
        r.Field("LuckyPrizeStartTime", LuckyPrizeStartTime);
        r.Field("LuckyPrizeDuration", LuckyPrizeDuration);
        r.Field("LuckyPrizeCoolingTime", LuckyPrizeCoolingTime);
        r.Field("UnlockRoomDesignTutorialsLevel", UnlockRoomDesignTutorialsLevel);
        r.Field("UnlockMainMenuPanelLevel", UnlockMainMenuPanelLevel);
        r.Field("AutoEjectDialogOrder", AutoEjectDialogOrder);
        r.Field("AutoEjectDialogMaxNumber", AutoEjectDialogMaxNumber);
        r.Field("CollectBullionOpenDate", CollectBullionOpenDate);
        r.Field("CollectBullionUnlockLevel", CollectBullionUnlockLevel);
        r.Field("CollectBullionDuration", CollectBullionDuration);
        r.Field("CollectBullionCoolingTime", CollectBullionCoolingTime);
        r.Field("OrderLayerConst", OrderLayerConst);
        r.Field("LevelIdForGear", LevelIdForGear);
        r.Field("LevelIdForJelly", LevelIdForJelly);
        r.Field("DefaultSkinID", DefaultSkinID);
        r.Field("DefaultSkinColorID", DefaultSkinColorID);
    }
};
