/*
 * Holds the tuning values for levels, props, hints, combos and revives as static members shared by
 * the whole program. Fields passes a reference to each one, with its table key, to a visitor, so
 * the loading code can write them without naming them itself. Nothing here locks or signals that
 * loading is done, so the values must be filled before game code reads them; earlier reads see
 * zeros and empty containers.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Level, prop and hint tuning. Filled from "Json/Const/level_const" at start-up, read-only afterwards.
class level_const {
public:
    // A constant view of a literal, so it can be read at any time, even before the other members
    // have been filled.
    static constexpr std::string_view File = "Json/Const/level_const";

    static inline std::int32_t LevelTimeMin = 0;
    static inline std::int32_t OpenDifficultyLevel = 0;
    static inline std::int32_t AddModelGroupUnlockLevel = 0;
    static inline std::int32_t LevelFailReduceDifficulty = 0;
    static inline std::int32_t LevelTimeoutFailedReduceDifficulty = 0;
    // An outer list of number rows. The type fixes neither the number of rows nor their width, so
    // check both before indexing; before loading the outer list is empty.
    static inline std::vector<std::vector<std::int32_t>> LevelVictoryIncreaseDifficultyByTime;
    static inline std::vector<std::vector<std::int32_t>> LevelVictoryReduceDifficultyByLevel;
    // Starts empty, so indexing it before the table is loaded is undefined behaviour rather than a
    // read of 0.
    static inline std::vector<std::int32_t> LevelDifficultyRange;
    static inline std::vector<std::int32_t> LevelRepeatDifficultyRange;
    static inline std::vector<std::int32_t> BuyNoAdsAddModelsRange;
    static inline std::int32_t PayingUsersAddModelsAfterLevel = 0;
    static inline std::vector<std::vector<std::int32_t>> PayingUsersAddModelsRule;
    // Before loading this is 0, so a test such as level >= UnlockHammerPropLevel would pass even
    // for level 1; the same goes for the three unlock levels below.
    static inline std::int32_t UnlockHammerPropLevel = 0;
    static inline std::int32_t UnlockRefreshPropLevel = 0;
    static inline std::int32_t UnlockBackPropLevel = 0;
    static inline std::int32_t UnlockAddHealthPropLevel = 0;
    static inline std::int32_t AddHealthPropIncreasedHealth = 0;
    // An entry 2 -> {300, 3} means that prop 2 costs 300 gold and the purchase gives 3 of it. Look
    // props up with find or at, since operator[] with an unknown id would add an empty entry to
    // the shared table.
    static inline std::map<std::int32_t, std::vector<std::int32_t>> PropGoldBuyData;  // prop id -> gold price, count bought
    static inline std::vector<std::int32_t> RotateGuide;
    static inline std::vector<std::vector<std::int32_t>> ElementGuide;
    static inline std::int32_t ComboMaxTime = 0;
    static inline std::int32_t ComboMinTime = 0;
    static inline std::int32_t ComboReduceTime = 0;
    static inline std::int32_t AdReviveAddTime = 0;
    static inline std::int32_t GoldReviveAddTime = 0;
    static inline std::int32_t ReviveNeedGold = 0;
    static inline std::int32_t FailureAdResurgenceNumber = 0;
    // The one fractional setting of this class; the other numbers are whole, so a value such as
    // 1.5 fits only here.
    static inline float ReviveKeepTime = 0.0f;
    static inline std::int32_t HighlightTipIntervalTime = 0;
    static inline std::int32_t HighlightTipMinLevel = 0;
    static inline std::int32_t HighlightTipMaxLevel = 0;
    static inline std::int32_t HintPropTipIntervalTime = 0;
    static inline std::map<std::int32_t, std::vector<std::int32_t>> BalloonScale;
    static inline std::int32_t WrongClickHintTime = 0;
    static inline std::int32_t NoActionHintTime = 0;
    static inline std::int32_t WrongClickHintLevel = 0;
    static inline std::int32_t StepsIntoStarsCoefficient = 0;

    // A static member added above keeps its default until it is also listed here. The key text is
    // what ties a member to the table, so the member can be renamed without touching the data, but
    // the string can't.
    template <class R>
    static void Fields(R& r) {
        r.Field("LevelTimeMin", LevelTimeMin);
        r.Field("OpenDifficultyLevel", OpenDifficultyLevel);
        r.Field("AddModelGroupUnlockLevel", AddModelGroupUnlockLevel);
        r.Field("LevelFailReduceDifficulty", LevelFailReduceDifficulty);
        r.Field("LevelTimeoutFailedReduceDifficulty", LevelTimeoutFailedReduceDifficulty);
        r.Field("LevelVictoryIncreaseDifficultyByTime", LevelVictoryIncreaseDifficultyByTime);
        r.Field("LevelVictoryReduceDifficultyByLevel", LevelVictoryReduceDifficultyByLevel);
        r.Field("LevelDifficultyRange", LevelDifficultyRange);
        r.Field("LevelRepeatDifficultyRange", LevelRepeatDifficultyRange);
        r.Field("BuyNoAdsAddModelsRange", BuyNoAdsAddModelsRange);
        r.Field("PayingUsersAddModelsAfterLevel", PayingUsersAddModelsAfterLevel);
        r.Field("PayingUsersAddModelsRule", PayingUsersAddModelsRule);
        r.Field("UnlockHammerPropLevel", UnlockHammerPropLevel);
        r.Field("UnlockRefreshPropLevel", UnlockRefreshPropLevel);
        r.Field("UnlockBackPropLevel", UnlockBackPropLevel);
        r.Field("UnlockAddHealthPropLevel", UnlockAddHealthPropLevel);
        r.Field("AddHealthPropIncreasedHealth", AddHealthPropIncreasedHealth);
        r.Field("PropGoldBuyData", PropGoldBuyData);
        r.Field("RotateGuide", RotateGuide);
        r.Field("ElementGuide", ElementGuide);
        r.Field("ComboMaxTime", ComboMaxTime);
        r.Field("ComboMinTime", ComboMinTime);
        r.Field("ComboReduceTime", ComboReduceTime);
        r.Field("AdReviveAddTime", AdReviveAddTime);
        r.Field("GoldReviveAddTime", GoldReviveAddTime);
        r.Field("ReviveNeedGold", ReviveNeedGold);
        r.Field("FailureAdResurgenceNumber", FailureAdResurgenceNumber);
        r.Field("ReviveKeepTime", ReviveKeepTime);
        r.Field("HighlightTipIntervalTime", HighlightTipIntervalTime);
        r.Field("HighlightTipMinLevel", HighlightTipMinLevel);
        r.Field("HighlightTipMaxLevel", HighlightTipMaxLevel);
        r.Field("HintPropTipIntervalTime", HintPropTipIntervalTime);
        r.Field("BalloonScale", BalloonScale);
        r.Field("WrongClickHintTime", WrongClickHintTime);
        r.Field("NoActionHintTime", NoActionHintTime);
        r.Field("WrongClickHintLevel", WrongClickHintLevel);
        r.Field("StepsIntoStarsCoefficient", StepsIntoStarsCoefficient);
    }
};
