#pragma once

#include "game/core/config/cfgLevelShape.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

// The loader of the board-shape table, which ConfigManager does not hold.
class cfgLevelShapeConfig {
public:
    static constexpr std::string_view File = "Json/cfgLevelShape";

    // The table from file, or from "Json/cfgLevelShape" when none is given;
    // the overlay copy first. Throws ConfigError when the built-in copy is unusable.
    static std::map<std::int32_t, cfgLevelShape> Deserialize(std::optional<std::string_view> file = std::nullopt);
};
