/*
 * Does the bookkeeping of a launch: it hooks up item analytics, advances the stored counters,
 * saves them and then reports the launch. The later events and user properties read the counters
 * back from the track record, so they must come after the increments.
 */
#include "game/services/analytics/LogEventLogin.h"

#include "game/core/data/LocalStoreOperator.h"
#include "game/player/DB.h"
#include "game/player/Track.h"
#include "game/services/analytics/LogEvent.h"
#include "game/services/analytics/LogEventItem.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

#include <cstdio>

#ifndef PLONKIT_VERSION
#define PLONKIT_VERSION "0.0.0"
#endif

namespace {
using Store = Tolvane::DataCenter::Utility::LocalStoreOperator;

// The invariant culture's general date-time text: "12/26/2026 13:05:09".
std::string GeneralDateTime(const pk::DateTime& t) {
    // The text takes 19 characters and a terminator for a four-digit year, so 32 bytes leave room.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute, t.second);
    return buffer;
}
} // namespace

std::string LogEventLogin::AppVersion() { return PLONKIT_VERSION; }

void LogEventLogin::Init(std::function<void()> newDayAction) {
    // Installed ahead of the data check, so item changes are reported even when the rest of this
    // launch is skipped.
    LogEventItem::Init();
    if (!DB::Track) {
        pk::Log::Error("LogEventLogin: the player data is not read yet");
        return;
    }
    UserData::Track& track = *DB::Track;
    LogEvent& hub = LogEvent::I();
    pk::Clock& clock = pk::Clock::Current();

    track.OpenAppCount(track.OpenAppCount() + 1);

    const pk::DateTime utc = clock.UtcDate();
    const int today = DayNumber(utc.year, utc.month, utc.day);
    // Tests for a different day, not a later one: a clock set back also counts. The day and the
    // play count are stored before newDayAction runs, so the action sees the updated values.
    if (today != track.LastLoginDay()) {
        track.LastLoginDay(today);
        track.PlayDays(track.PlayDays() + 1);
        hub.Track("LoginDaily_FirstDay").Add("day", track.PlayDays()).Send(true);
        if (newDayAction) newDayAction();
    }

    const pk::DateTime local = clock.LocalDate();
    pk::DateTime day = local;
    // Local midnight, while the new-day test above uses UTC; the two dates can differ for some
    // hours.
    day.hour = day.minute = day.second = day.millisecond = 0;
    track.dtCurDay = day;
    track.LoginTime(GeneralDateTime(local));
    Store::Save();

    hub.Track("Start_Login").Add("LogType", LogEvent::LoginType).Add("FirstBegin", track.OpenAppCount() == 1).IsNew().Send(true);

    hub.Track("")
        .Add("LoginType", LogEvent::LoginType)
        .Add("OpenNum", track.OpenAppCount())
        .Add("PlayDays", track.PlayDays())
        .Add("NowVersion", AppVersion())
        .Add("last_game_start_time", track.LoginTime())
        .UserSet();
    // The count was raised above, so 1 means the first launch on this stored data.
    if (track.OpenAppCount() == 1) {
        hub.Track("")
            .Add("LoginTime", track.LoginTime())
            .Add("GameVersion", AppVersion())
            .Add("PhoneModel", pk::DeviceInfo::Model())
            .Add("OSVersion", pk::DeviceInfo::OperatingSystem())
            .UserSetOnce();
    }
}
