/*
 * Holds stored counters and times for revives, ads watched per prop and no-ads pop-ups, declared
 * in one field table that PK_DB_MODEL expands into the base class.
 */
#pragma once

#include "game/core/data/DataModel.h"
#include "game/core/data/OrderedMap.h"
#include "game/player/PropID.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace UserData {

using PropCountMap = Tolvane::DataCenter::OrderedMap<PropID, std::int32_t>;

// clang-format off
#define PK_OTHER_FIELDS(X) \
    X(VALUE, std::string,  reviveRefreshTime,   ReviveRefreshTime,   "",             Save, Remote, Remote) \
    X(VALUE, std::int32_t, reviveAdWatchNumber, ReviveAdWatchNumber, 0,              Save, Remote, Remote) \
    X(DICT,  PropCountMap, propAdsWatchNumbers, PropAdsWatchNumbers, PropCountMap{}, Save, Remote, Remote) \
    X(VALUE, std::int32_t, noAdPopNumbers,      NoAdPopNumbers,      0,              Save, Remote, Remote) \
    X(VALUE, std::int64_t, noAdPopTime,         NoAdPopTime,         0,              Save, Remote, Remote)
// clang-format on

class BaseOther : public Tolvane::DataCenter::DataModel {
    // The two times have different forms: reviveRefreshTime is text and noAdPopTime a 64-bit
    // integer, so they cannot be compared directly. propAdsWatchNumbers is keyed by PropID and
    // starts with no entries.
    PK_DB_MODEL(BaseOther, PK_OTHER_FIELDS)
};

class Other final : public BaseOther {
public:
    static constexpr std::string_view ModelName = "Other";

    // Answers 0 for every prop.
    std::int32_t GetPropAdsWatchNumber(PropID /*propID*/) const { return 0; }
};

} // namespace UserData
