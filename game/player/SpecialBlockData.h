/*
 * Declares the stored reward count, daily count and guidance flag for special blocks in one table,
 * from which PK_DB_MODEL builds the base class.
 */
#pragma once

#include "game/core/data/DataModel.h"

#include <cstdint>
#include <string_view>

namespace UserData {

// clang-format off
#define PK_SPECIALBLOCKDATA_FIELDS(X) \
    X(VALUE, std::int32_t, rewardCount,         RewardCount,         0,     Save, Remote, Remote) \
    X(VALUE, std::int32_t, availableDailyCount, AvailableDailyCount, 0,     Save, Remote, Remote) \
    X(VALUE, bool,         isShowGuidence,      IsShowGuidence,      false, Save, Remote, Remote)
// clang-format on

class BaseSpecialBlockData : public Tolvane::DataCenter::DataModel {
    // Both counts start at 0 and the guidance flag at false for a new player.
    PK_DB_MODEL(BaseSpecialBlockData, PK_SPECIALBLOCKDATA_FIELDS)
};

class SpecialBlockData final : public BaseSpecialBlockData {
public:
    static constexpr std::string_view ModelName = "SpecialBlockData";
};

} // namespace UserData
