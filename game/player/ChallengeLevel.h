/*
 * Declares the challenge level progress as a saved data model generated from one field list. The
 * level id starts at -1, not 0, and its row is marked Max where the other two have Remote.
 */
#pragma once

#include "game/core/data/DataModel.h"

#include <cstdint>
#include <string_view>

namespace UserData {

// clang-format off
#define PK_CHALLENGELEVEL_FIELDS(X) \
    X(VALUE, std::int32_t, challengeLevelID,       ChallengeLevelID,       -1,    Save, Remote, Max)    \
    X(VALUE, std::int32_t, challengeLevelRewardID, ChallengeLevelRewardID, 0,     Save, Remote, Remote) \
    X(VALUE, bool,         isChellangeGudie,       IsChellangeGudie,       false, Save, Remote, Remote)
// clang-format on

class BaseChallengeLevel : public Tolvane::DataCenter::DataModel {
    PK_DB_MODEL(BaseChallengeLevel, PK_CHALLENGELEVEL_FIELDS)
};

class ChallengeLevel final : public BaseChallengeLevel {
public:
    static constexpr std::string_view ModelName = "ChallengeLevel";
};

} // namespace UserData
