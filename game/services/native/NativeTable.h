#pragma once

#include "game/core/data/OrderedMap.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

// A parameter of an event or a user property, as the SDKs take it.
using NativeValue =
    std::variant<std::nullptr_t, std::string, std::optional<double>, std::int64_t, std::int32_t, float, bool, nlohmann::json>;
// Parameters in the order they were added; a key set twice keeps its first place.
using NativeTable = Tolvane::DataCenter::OrderedMap<std::string, NativeValue>;
