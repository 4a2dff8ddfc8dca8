#pragma once

#include "game/player/PropID.h"

#include <cstdint>
#include <string_view>

namespace UserData {

// Energy lives under rules of its own (recovery, caps, unlimited periods).
// Until those rules are installed, energy goes straight into the bag and
// unlimited minutes extend the bag's stored end time, so no grant is lost.
class IEnergyGrant {
public:
    virtual ~IEnergyGrant() = default;
    virtual void ModifyEnergy(std::int32_t increment, std::string_view place);
    virtual void ModifyUnlimitedEnergy(std::int64_t seconds, std::string_view place);

    static IEnergyGrant& Current();
    // nullptr restores the default.
    static void Install(IEnergyGrant* grant);
};

// Skins belong to the skin catalogue above this layer; without it a won
// skin is only recorded as unlocked.
class ISkinGrant {
public:
    virtual ~ISkinGrant() = default;
    virtual void UnLockNewSkin(std::int32_t skinID, std::string_view place);

    static ISkinGrant& Current();
    static void Install(ISkinGrant* grant);
};

// The number of items a count grants: its size, and the largest for the
// smallest count, which has no size within the type.
std::int32_t GrantCount(std::int32_t count);

// The one way an item id reaches the player, whoever grants it (reward
// screens, chests, purchases, gift packs). count is a number of items, the
// skin id for Skin, and minutes for UnlimitedEnergy; a negative count is
// taken as its absolute value, and a count the bag cannot hold stops at the
// largest (logged): a grant never lowers a count. announce sends the counters' "Update.<name>"
// for bag items; place names the grant for analytics ("TrackUpdateItem").
// False for an id that grants nothing (not IsGrantable).
bool GrantItem(PropID id, std::int32_t count, std::string_view place, bool announce = true);

} // namespace UserData
