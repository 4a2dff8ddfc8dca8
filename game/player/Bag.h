#pragma once

#include "game/core/data/DataModel.h"
#include "game/core/data/OrderedMap.h"
#include "game/player/PropID.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace UserData {

using PropNumMap = Tolvane::DataCenter::OrderedMap<PropID, std::int32_t>;

// clang-format off
#define PK_BAG_FIELDS(X) \
    X(VALUE, std::int32_t, money,                     Money,                     0,            Save, Remote, Max)    \
    X(VALUE, std::int32_t, energy,                    Energy,                    5,            Save, Remote, Max)    \
    X(VALUE, std::int32_t, hammer,                    Hammer,                    3,            Save, Remote, Max)    \
    X(VALUE, std::int32_t, refresh,                   Refresh,                   3,            Save, Remote, Max)    \
    X(VALUE, std::int32_t, back,                      Back,                      3,            Save, Remote, Max)    \
    X(VALUE, std::int32_t, addTime,                   AddTime,                   3,            Save, Remote, Max)    \
    X(VALUE, std::string,  unlimitedEnergy,           UnlimitedEnergy,           "",           Save, Remote, Remote) \
    X(VALUE, std::int32_t, energyAutoRecoveryUpLimit, EnergyAutoRecoveryUpLimit, 0,            Save, Remote, Max)    \
    X(VALUE, std::string,  energyAutoRecoveryTime,    EnergyAutoRecoveryTime,    "",           Save, Remote, Remote) \
    X(DICT,  PropNumMap,   useNum,                    UseNum,                    PropNumMap{}, None, Local,  Local)  \
    X(DICT,  PropNumMap,   useTotalNum,               UseTotalNum,               PropNumMap{}, Save, Remote, Remote) \
    X(VALUE, std::int32_t, star,                      Star,                      0,            Save, Remote, Max)    \
    X(VALUE, std::int32_t, userLevel,                 UserLevel,                 1,            Save, Remote, Remote) \
    X(VALUE, std::int32_t, userLevelConfigId,         UserLevelConfigId,         0,            Save, Remote, Remote) \
    X(VALUE, std::int32_t, userLevelScore,            UserLevelScore,            0,            Save, Remote, Remote) \
    X(VALUE, std::int32_t, adFree,                    AdFree,                    0,            Save, Remote, Remote)
// clang-format on

class BaseBag : public Tolvane::DataCenter::DataModel {
    PK_DB_MODEL(BaseBag, PK_BAG_FIELDS)
};

// The player's currencies and props. Every economy change goes through
// Modify, which counts uses, saves the new count and announces it on the
// string-keyed bus: "Update.<PropID member>" (old, new) for counters, and
// "TrackUpdateItem" (id, old, new, place) for analytics when a place is named.
class Bag final : public BaseBag {
public:
    static constexpr std::string_view ModelName = "Bag";
    static constexpr std::string_view KeyTrackUpdateItem = "TrackUpdateItem";

    // The count of a slot id (Money, Energy, Star, Hammer, Back, AdFree);
    // 0 for an id without a slot.
    std::int32_t GetProp(PropID key) const;
    // Sets and saves the count of a slot id; nothing for an id without one.
    void SetProp(PropID key, std::int32_t value);
    // Uses in the current level run, and of all time; 0 when none.
    std::int32_t GetUseNum(PropID id) const;
    std::int32_t GetTotalUseNum(PropID id) const;

    // Changes the count by n_count (negative changes count as uses) and
    // returns the count before. No clamping below zero: callers test first.
    // Counts and uses stop at the ends of their type (logged) instead of wrapping.
    std::int32_t Modify(PropID id, std::int32_t n_count, std::string_view s_place);
    std::int32_t Modify(PropID id, std::int32_t n_count, bool b_update, std::string_view s_place);
    // Sets the count to new_count and announces old_count and new_count.
    void Modify(PropID id, std::int32_t old_count, std::int32_t new_count, bool b_update, std::string_view s_place);
    void ModifyItemUseNum(PropID id, std::int32_t count);
    void _DispatcherUpdateProp(PropID id, std::int32_t old_count, std::int32_t new_count);

    // Announcements without a change of count, for counters running from a
    // shown value to the stored one. The reference form advances n_raw.
    void ModifyShow(PropID id, std::int32_t n_raw, std::int32_t n_count);
    void ModifyShow(PropID id, std::reference_wrapper<std::int32_t> n_raw, std::int32_t n_count);
    void ModifyShow(PropID id, std::int32_t original);
    void ModifyShow(PropID id);

    // "Update.<member name>" ("Update.Money"); a value without a name by its number.
    static std::string Key_Update(PropID prop);
    static std::string Key(std::string_view key);

private:
    struct PropSlot {
        PropID id;
        const std::int32_t& (BaseBag::*get)() const;
        void (BaseBag::*set)(const std::int32_t&);
    };
    static const PropSlot* FindSlot(PropID id);
};

} // namespace UserData
