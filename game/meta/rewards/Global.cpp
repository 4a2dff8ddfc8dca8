/*
 * Handles the change of day and turns reward items into display text and icon paths. The day
 * functions share DB::Track->dtCurDay: the check resets the count and stores today there, and the
 * residue time is nonzero only while that date is today, so on a new day the check has to run
 * first.
 */
#include "game/meta/rewards/Global.h"

#include "game/player/DB.h"
#include "game/ui/resources/ResMgr.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace {

bool SameDate(const pk::DateTime& a, const pk::DateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

} // namespace

void Global::RefreshCfgBy12Clock() {
    if (DB::SpecialBlockData) DB::SpecialBlockData->AvailableDailyCount(0);
}

void Global::CheckRefreshCfgBy12Clock() {
    if (!DB::Track) return;
    pk::DateTime today = pk::Clock::Current().LocalDate();
    if (SameDate(DB::Track->dtCurDay, today)) return;
    RefreshCfgBy12Clock();
    today.hour = today.minute = today.second = today.millisecond = 0;
    DB::Track->dtCurDay = today;
}

std::int64_t Global::Get12ClockResidueTime() {
    if (!DB::Track) return 0;
    const pk::DateTime now = pk::Clock::Current().LocalDate();
    if (!SameDate(DB::Track->dtCurDay, now)) return 0;
    // At 23:59:30 this is 86400 - (82800 + 3540 + 30) = 30 seconds; exactly at midnight it is the
    // full 86400.
    return 86400 - (static_cast<std::int64_t>(now.hour) * 3600 + now.minute * 60 + now.second);
}

std::string Global::GetPropCountInfo(PropID type, std::int32_t value) {
    if (value == 0) return {};
    if (type != PropID::UnlimitedEnergy) return "x" + std::to_string(value);
    std::string text;
    // For 1530 minutes days is 1, hours is 25 - 24 = 1 and minutes is 30, which gives "1d1h30m";
    // parts that are zero are left out.
    const std::int32_t days = value / 1440;
    if (value >= 1440) text += std::to_string(days) + "d";
    if (const std::int32_t hours = value / 60 - days * 24; hours > 0) text += std::to_string(hours) + "h";
    if (const std::int32_t minutes = value % 60; minutes > 0) text += std::to_string(minutes) + "m";
    return text;
}

std::string Global::GetPropSprite(PropID type) {
    const std::string path = "Sprites/Props/Prop" + std::to_string(static_cast<std::int32_t>(type));
    if (auto sprite = ResMgr::LoadSprite(path)) return *sprite;
    pk::Log::Error("Global: no item icon \"" + path + "\"");
    return {};
}
