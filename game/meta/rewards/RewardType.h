#pragma once

#include "game/core/util/EnumExtend.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

// The kind of a reward screen; its member name is the grant's place text.
enum class RewardType : std::int32_t { None = 0, Stores = 1, LevelChest = 2 };

template <>
struct EnumNames<RewardType> {
    static constexpr std::array<std::pair<RewardType, std::string_view>, 3> entries{{
        {RewardType::None, "None"},
        {RewardType::Stores, "Stores"},
        {RewardType::LevelChest, "LevelChest"},
    }};
};
