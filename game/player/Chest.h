/*
 * Declares a data model with one saved integer, idLv, which starts at 1 and not at 0.
 */
#pragma once

#include "game/core/data/DataModel.h"

#include <cstdint>
#include <string_view>

namespace UserData {

// clang-format off
#define PK_CHEST_FIELDS(X) \
    X(VALUE, std::int32_t, idLv, IdLv, 1, Save, Remote, Remote)
// clang-format on

class BaseChest : public Tolvane::DataCenter::DataModel {
    PK_DB_MODEL(BaseChest, PK_CHEST_FIELDS)
};

class Chest final : public BaseChest {
public:
    static constexpr std::string_view ModelName = "Chest";
};

} // namespace UserData
