/*
 * Holds the player's settings, level progress, payment state and guidance flags. One field table
 * supplies the type, default and storage settings of each value, and PK_DB_MODEL expands it into
 * the base class. Other code works through the accessors: item grants set AdFree, and the ad
 * manager reads AdFree and MaxLv to decide what may be shown.
 */
#pragma once

#include "game/core/data/DataModel.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace UserData {

// clang-format off
#define PK_USER_FIELDS(X) \
    X(VALUE,  std::string,  languageid,               Languageid,               "",    Permanent, Local,  Remote) \
    X(VALUE,  bool,         bMusic,                   BMusic,                   true,  Permanent, Local,  Remote) \
    X(VALUE,  bool,         bSound,                   BSound,                   true,  Permanent, Local,  Remote) \
    X(VALUE,  bool,         bVibrate,                 BVibrate,                 true,  Permanent, Local,  Remote) \
    X(VALUE,  bool,         adFree,                   AdFree,                   false, Permanent, Remote, Remote) \
    X(VALUE,  std::int32_t, gender,                   Gender,                   -1,    Save,      Remote, Remote) \
    X(VALUE,  std::int32_t, maxLv,                    MaxLv,                    1,     Save,      Remote, Remote) \
    X(VALUE,  std::int32_t, newLv,                    NewLv,                    0,     Save,      Remote, Remote) \
    X(MEMORY, std::int32_t, curLv,                    CurLv,                    0,     None,      Local,  Local)  \
    X(VALUE,  float,        payTotalMoney,            PayTotalMoney,            0.0f,  Save,      Remote, Remote) \
    X(VALUE,  std::int32_t, firstConsumeLv,           FirstConsumeLv,           0,     Save,      Remote, Remote) \
    X(VALUE,  bool,         paidUser,                 PaidUser,                 false, Save,      Remote, Remote) \
    X(VALUE,  bool,         curLevelIsTimeoutFailed,  CurLevelIsTimeoutFailed,  false, Save,      Remote, Remote) \
    X(MEMORY, std::int32_t, sumStarLevel,             SumStarLevel,             0,     None,      Local,  Max)    \
    X(VALUE,  std::int32_t, winStreak,                WinStreak,                0,     Save,      Remote, Max)    \
    X(VALUE,  bool,         isShowWheelGuidence,      IsShowWheelGuidence,      false, Save,      Remote, Remote) \
    X(VALUE,  bool,         isShowStrangeGuidence,    IsShowStrangeGuidence,    false, Save,      Remote, Remote) \
    X(VALUE,  bool,         isShowStepGuidence,       IsShowStepGuidence,       false, Save,      Remote, Remote) \
    X(VALUE,  bool,         isShowSawGuidence,        IsShowSawGuidence,        false, Save,      Remote, Remote) \
    X(VALUE,  bool,         isShowObstacleGuidence,   IsShowObstacleGuidence,   false, Save,      Remote, Remote) \
    X(VALUE,  std::int64_t, loginTimestamp,           LoginTimestamp,           0,     Save,      Remote, Remote)
// clang-format on

class BaseUser : public Tolvane::DataCenter::DataModel {
    // curLv and sumStarLevel are the MEMORY rows and carry None where the others have Save or
    // Permanent; a value that must outlast the run does not belong in such a row. The language,
    // the three switches for music, sound and vibration, and adFree are the Permanent rows. maxLv
    // starts at 1 while newLv and curLv start at 0, and the ad manager likewise assumes level 1
    // when there is no user model.
    PK_DB_MODEL(BaseUser, PK_USER_FIELDS)
};

class User final : public BaseUser {
public:
    static constexpr std::string_view ModelName = "User";
};

} // namespace UserData
