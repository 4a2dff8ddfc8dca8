/*
 * Gives store products a typed kind and each kind a printable name.
 */
#pragma once

#include "game/core/util/EnumExtend.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

// The kind of a store product (`cfgStores.gType`). The reward dialog of a
// purchase and the analytics see the member name.
enum class GiftType : std::int32_t {
    Big = 1,
    Ads = 2,
    AdsGift = 3,
    Pig = 4,
    GiftPop = 5,
    LuckyPrize = 50,
    PropMoney = 100,
    PropEnergy = 101,
    PropHint = 120,
    PropRefresh = 121,
    PropBack = 122,
    PropAddHealth = 123,
};

// Each enumerator needs its own entry here. When one is added the array size must grow with the
// list: too many entries fail to compile, but a size larger than the list leaves an entry with
// value 0 and an empty name.
template <>
struct EnumNames<GiftType> {
    static constexpr std::array<std::pair<GiftType, std::string_view>, 12> entries{{
        {GiftType::Big, "Big"},
        {GiftType::Ads, "Ads"},
        {GiftType::AdsGift, "AdsGift"},
        {GiftType::Pig, "Pig"},
        {GiftType::GiftPop, "GiftPop"},
        {GiftType::LuckyPrize, "LuckyPrize"},
        {GiftType::PropMoney, "PropMoney"},
        {GiftType::PropEnergy, "PropEnergy"},
        {GiftType::PropHint, "PropHint"},
        {GiftType::PropRefresh, "PropRefresh"},
        {GiftType::PropBack, "PropBack"},
        {GiftType::PropAddHealth, "PropAddHealth"},
    }};
};
