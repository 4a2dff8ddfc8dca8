/*
 * Declares the stored key chest state as one field table, which PK_DB_MODEL expands into the base
 * class that KeyChest builds on.
 */
#pragma once

#include "game/core/data/DataModel.h"

#include <cstdint>
#include <string_view>

namespace UserData {

// clang-format off
#define PK_KEYCHEST_FIELDS(X) \
    X(VALUE, std::int32_t, lastRewardGroup, LastRewardGroup, -1, Save, Remote, Remote) \
    X(VALUE, std::int32_t, keyCount,        KeyCount,        0,  Save, Remote, Max)    \
    X(VALUE, std::int32_t, adGetCount,      AdGetCount,      0,  Save, Remote, Remote) \
    X(VALUE, std::int32_t, lastGetKeyLevel, LastGetKeyLevel, 0,  Save, Remote, Remote)
// clang-format on

class BaseKeyChest : public Tolvane::DataCenter::DataModel {
    // A new chest starts with lastRewardGroup at -1, so group 0 stays distinct from the default;
    // the counters start at 0.
    PK_DB_MODEL(BaseKeyChest, PK_KEYCHEST_FIELDS)
};

class KeyChest final : public BaseKeyChest {
public:
    static constexpr std::string_view ModelName = "KeyChest";
};

} // namespace UserData
