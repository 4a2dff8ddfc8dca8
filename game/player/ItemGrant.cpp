/*
 * Turns an item id and a count into a change of the player's data: counters go to the bag, while
 * energy and skins go through replaceable handlers whose base classes serve as the defaults.
 * GrantItem refuses ids that cannot be granted, makes the count positive and then picks the
 * destination. The models in DB must exist before a grant.
 */
#include "game/player/ItemGrant.h"

#include "game/core/util/DateTimeExtend.h"
#include "game/core/util/EnumExtend.h"
#include "game/player/DB.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

namespace UserData {
namespace {

// Not owned: Install stores the bare pointer and nothing here deletes it, so a handler must
// outlive its installation or be replaced with nullptr first.
IEnergyGrant* g_energy = nullptr;
ISkinGrant* g_skin = nullptr;

} // namespace

void IEnergyGrant::ModifyEnergy(std::int32_t increment, std::string_view place) {
    DB::Bag->Modify(PropID::Energy, increment, true, place);
}

void IEnergyGrant::ModifyUnlimitedEnergy(std::int64_t seconds, std::string_view place) {
    (void)place;
    const pk::DateTime now = pk::Clock::Current().LocalDate();
    const pk::DateTime end = DateTimeExtend::ParseFull(now, DB::Bag->UnlimitedEnergy());
    // A period that ended already starts again from now.
    const std::int64_t from = std::max(DateTimeExtend::TotalSeconds(end), DateTimeExtend::TotalSeconds(now));
    DB::Bag->UnlimitedEnergy(DateTimeExtend::ToStringFull(DateTimeExtend::TimeStampToDateTimeUTC((from + seconds) * 1000)));
}

IEnergyGrant& IEnergyGrant::Current() {
    // Created on the first call and kept for the run, so the returned reference stays valid.
    static IEnergyGrant fallback;
    return g_energy ? *g_energy : fallback;
}

void IEnergyGrant::Install(IEnergyGrant* grant) { g_energy = grant; }

void ISkinGrant::UnLockNewSkin(std::int32_t skinID, std::string_view) {
    // The check keeps a skin won twice from being listed twice.
    if (!DB::Skin->UnLockSkins.Contains(skinID)) DB::Skin->UnLockSkins.Add(skinID, true);
}

ISkinGrant& ISkinGrant::Current() {
    static ISkinGrant fallback;
    return g_skin ? *g_skin : fallback;
}

void ISkinGrant::Install(ISkinGrant* grant) { g_skin = grant; }

std::int32_t GrantCount(std::int32_t count) {
    using Limits = std::numeric_limits<std::int32_t>;
    // The smallest value has no positive counterpart and std::abs on it is undefined, so it
    // becomes 2147483647; -5 becomes 5.
    return count == Limits::min() ? Limits::max() : std::abs(count);
}

bool GrantItem(PropID id, std::int32_t count, std::string_view place, bool announce) {
    if (!IsGrantable(id)) {
        pk::Log::Warning("GrantItem: item " + std::to_string(static_cast<std::int32_t>(id)) + " (" +
                         EnumExtend::Name(id) + ") is not granted by id");
        return false;
    }
    const std::int32_t n = GrantCount(count);
    if (count == std::numeric_limits<std::int32_t>::min())
        pk::Log::Warning("GrantItem: a count of " + std::to_string(count) + " of " + EnumExtend::Name(id) +
                         " is past the end of its type; granted as " + std::to_string(n));
    switch (id) {
    case PropID::Money:
    case PropID::Star:
    case PropID::Hammer:
    case PropID::Back:
        DB::Bag->Modify(id, n, announce, place);
        return true;
    case PropID::Energy:
        IEnergyGrant::Current().ModifyEnergy(n, place);
        return true;
    case PropID::UnlimitedEnergy:
        // Minutes become seconds, widened before the multiplication because a large count times 60
        // does not fit 32 bits.
        IEnergyGrant::Current().ModifyUnlimitedEnergy(static_cast<std::int64_t>(n) * 60, place);
        return true;
    case PropID::Skin:
        // Here n is the skin's id, not an amount.
        ISkinGrant::Current().UnLockNewSkin(n, place);
        return true;
    case PropID::AdFree: {
        // The user's flag switches the ads off; the bag's is what counters and
        // the store read. Both, or a restore would see them disagree.
        DB::User->AdFree(true);
        const std::int32_t old = DB::Bag->GetProp(PropID::AdFree);
        // The count is ignored, as the flag is either set or not. A repeated grant finds 1 and
        // leaves the bag alone, so it is not announced again.
        if (old != 1) DB::Bag->Modify(PropID::AdFree, old, 1, announce, place);
        return true;
    }
    default:
        break;  // IsGrantable turned it away
    }
    return false;
}

} // namespace UserData
