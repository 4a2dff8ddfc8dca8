/*
 * Stores the selected skin, the lists of skin ids and a red-tip flag, through a field table
 * expanded into the base class.
 */
#pragma once

#include "game/core/data/DataModel.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace UserData {

using SkinIdList = std::vector<std::int32_t>;

// clang-format off
#define PK_SKIN_FIELDS(X) \
    X(VALUE, std::int32_t, currentSkinID,  CurrentSkinID,  -1,           Save, Remote, Remote) \
    X(LIST,  SkinIdList,   unLockSkins,    UnLockSkins,    SkinIdList{}, Save, Remote, Max)    \
    X(LIST,  SkinIdList,   alreadyGetSkins, AlreadyGetSkins, SkinIdList{}, Save, Remote, Max)  \
    X(VALUE, bool,         needShowRedTip, NeedShowRedTip, false,        Save, Remote, Remote)
// clang-format on

class BaseSkin : public Tolvane::DataCenter::DataModel {
    // currentSkinID is -1 until one is set. Skin grants test unLockSkins for the id before adding
    // it, which keeps its entries unique.
    PK_DB_MODEL(BaseSkin, PK_SKIN_FIELDS)
};

class Skin final : public BaseSkin {
public:
    static constexpr std::string_view ModelName = "Skin";
};

} // namespace UserData
