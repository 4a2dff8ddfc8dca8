/*
 * Names the places where interstitials and rewarded videos are offered and gives every value a
 * text form. Both enums are paired with an EnumNames table, and handing a placement to
 * LogEvent::Event::Add sends the text, not the number. An enumerator and its table row therefore
 * have to change together, and editing a row's text changes what the analytics receive.
 */
#pragma once

#include "game/core/util/EnumExtend.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

// Interstitial placements; the native side and the analytics see the member name.
enum class InterPlace : std::int32_t {
    AdInterstitial = 0,
    PauseInterstitial = 1,
    FailInterstitial = 2,
    ReplayInterstitial = 3,
    AdUserLevelInterstitial = 4,
};

template <>
struct EnumNames<InterPlace> {
    // The size is written out, so a new placement needs a larger count as well as a row. With too
    // few rows std::array would fill the rest with value 0 and an empty name.
    static constexpr std::array<std::pair<InterPlace, std::string_view>, 5> entries{{
        {InterPlace::AdInterstitial, "AdInterstitial"},
        {InterPlace::PauseInterstitial, "PauseInterstitial"},
        {InterPlace::FailInterstitial, "FailInterstitial"},
        {InterPlace::ReplayInterstitial, "ReplayInterstitial"},
        {InterPlace::AdUserLevelInterstitial, "AdUserLevelInterstitial"},
    }};
};

// Rewarded-video placements; the native side and the analytics see the member name.
enum class AdRewardPlace : std::int32_t {
    None = 0,
    AdRevive = 1,
    AdEnergy = 2,
    AdLevelBoxDouble = 3,
    AdStarDouble = 4,
    AdChallengeDouble = 5,
    AdGiveCoin = 6,
    // The numbering jumps from 6 to 110; explicit values keep an inserted member from shifting the
    // ones after it.
    AdHammer = 110,
    AdBack = 111,
    AdUserLevel = 112,
    AdRewardItem = 113,
    AdRestart = 114,
    ResultKeyRewardAd = 115,
    AdGetSkin = 116,
    ResultKeyReward = 117,
};

template <>
struct EnumNames<AdRewardPlace> {
    static constexpr std::array<std::pair<AdRewardPlace, std::string_view>, 15> entries{{
        {AdRewardPlace::None, "None"},
        {AdRewardPlace::AdRevive, "AdRevive"},
        {AdRewardPlace::AdEnergy, "AdEnergy"},
        {AdRewardPlace::AdLevelBoxDouble, "AdLevelBoxDouble"},
        {AdRewardPlace::AdStarDouble, "AdStarDouble"},
        {AdRewardPlace::AdChallengeDouble, "AdChallengeDouble"},
        {AdRewardPlace::AdGiveCoin, "AdGiveCoin"},
        {AdRewardPlace::AdHammer, "AdHammer"},
        {AdRewardPlace::AdBack, "AdBack"},
        {AdRewardPlace::AdUserLevel, "AdUserLevel"},
        {AdRewardPlace::AdRewardItem, "AdRewardItem"},
        {AdRewardPlace::AdRestart, "AdRestart"},
        {AdRewardPlace::ResultKeyRewardAd, "ResultKeyRewardAd"},
        {AdRewardPlace::AdGetSkin, "AdGetSkin"},
        {AdRewardPlace::ResultKeyReward, "ResultKeyReward"},
    }};
};
