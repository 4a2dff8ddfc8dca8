/*
 * Turns the notification tables into scheduled notifications at each pause and records how the app
 * was opened. Start loads the tables; SetAllNotificationMessage then draws a message per row, asks
 * DeliveryTime for the moment and passes the result to manager. ClearAsync, run at launch and on
 * return, cancels them and lowers isSetNotification, the flag that lets the next pause schedule
 * again. Delivery times are Unix seconds, and the device's offset reaches the calculation through
 * an OffsetAt function rather than the clock.
 */
#include "game/services/notifications/NotificationMessageManager.h"

#include "game/services/analytics/LogEvent.h"
#include "game/ui/language/Lang.h"
#include "game/ui/resources/ResMgr.h"
#include "platform/device/LocalNotifications.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

#include <chrono>
#include <charconv>
#include <type_traits>

namespace {

constexpr std::int64_t kDay = 86400;

// Rounds towards minus infinity where plain division rounds towards zero: FloorDiv(-1, 86400) is
// -1, so a moment before 1970 still falls in the day that contains it.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps it from shifting the months after it.
    y -= m <= 2;
    const std::int64_t era = FloorDiv(y, 400);
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March. For 2025-01-01 the year is now 2024, so era is 5, yoe
    // 24, doy 306 and doe 9072; the result is 730485 + 9072 - 719468 = 20089 days.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Local wall seconds to the Unix second they name; a wall time skipped by
// a change of offset lands just after it.
std::int64_t WallToUnix(std::int64_t wall, const NotificationMessageManager::OffsetAt& offsetAt) {
    // The first lookup reads the wall time as if it were UTC, so near a change it can give the
    // wrong offset; the second uses the estimate. If +1 h becomes +2 h at 01:00 UTC, wall 01:30
    // first gives 23:30 UTC the day before, where +1 h holds, and so ends at 00:30 UTC.
    const std::int64_t first = wall - offsetAt(wall);
    return wall - offsetAt(first);
}

// Reads exactly `digits` decimal digits at `at`. Each character is checked first because
// from_chars would accept a minus sign or stop early at a letter. On failure out keeps its value.
bool Number(std::string_view text, std::size_t at, std::size_t digits, int& out) {
    if (at + digits > text.size()) return false;
    const char* begin = text.data() + at;
    for (std::size_t i = 0; i < digits; ++i)
        if (begin[i] < '0' || begin[i] > '9') return false;
    std::from_chars(begin, begin + digits, out);
    return true;
}

} // namespace

const std::string& NotificationMessageCfg::title() const {
    if (!_title) _title = Lang::GetStringLang(titleLang);
    return *_title;
}

const std::string& NotificationMessageCfg::message() const {
    if (!_message) _message = Lang::GetStringLang(messageLang);
    return *_message;
}

void NotificationMessageManager::Awake() {
    if (manager) {
        manager->Initialize({{std::string(ChannelId), "Notifications", "Generic notifications"}});
        manager->onDelivered = [](const pk::LocalNotification&) {};
        manager->onExpired = [](const pk::LocalNotification&) {};
    }
    // The login events of this launch are sent before the first frame.
    ReadEnterType();
    // ClearAsync waits a frame before it cancels what an earlier run left scheduled, so the enter
    // type above is read first.
    StartCoroutine(ClearAsync());
    GetEngine().DontDestroyOnLoad(Owner());
}

void NotificationMessageManager::Start() {
    LoadTables();
    GetLastNotification();
    DownloadImages();
}

void NotificationMessageManager::LoadTables() {
    // The row type comes from the destination vector. A table that is absent or fails to parse
    // leaves its vector as it was and does not stop the other from loading.
    const auto load = [](auto& into, std::string_view path) {
        using Rows = std::remove_reference_t<decltype(into)>;
        try {
            if (auto rows = ResMgr::LoadJson<Rows>(path)) into = std::move(*rows);
        } catch (const std::exception& e) {
            pk::Log::Error(std::string(TAG) + ": " + e.what());
        }
    };
    load(cfgs, CfgPath);
    load(msgs, MessagePath);
}

void NotificationMessageManager::OnApplicationPause(bool paused) {
    if (paused) {
        SetAllNotificationMessage();
        lastTime = std::chrono::duration_cast<std::chrono::seconds>(pk::Clock::Current().UtcNow().time_since_epoch()).count();
        return;
    }
    // The flag must be tested before ClearAsync lowers it. It tells that the pause got as far as
    // scheduling, the case in which the app may have been reopened from a notification.
    if (isSetNotification) GetLastNotification();
    StartCoroutine(ClearAsync());
}

void NotificationMessageManager::CleanNotification() { StartCoroutine(ClearAsync()); }

void NotificationMessageManager::ReadEnterType() {
    sEnterType = std::string(App);
    if (manager && manager->LastOpened()) {
        nNotificationId = manager->LastOpened()->id;
        // This tests whether the optional holds an id, not whether the id is non-zero, so a
        // notification with id 0 counts as a push too.
        if (nNotificationId) sEnterType = std::string(Push);
    }
    LogEvent::LoginType = sEnterType;
}

void NotificationMessageManager::GetLastNotification() {
    ReadEnterType();
    LogEvent::I().Track("").Add("LoginType", sEnterType).UserSet();
}

void NotificationMessageManager::SetAllNotificationMessage() {
    // A second pause before ClearAsync has run must not schedule the rows again. With no rows the
    // flag stays down.
    if (isSetNotification || cfgs.empty()) return;
    isSetNotification = true;
    const pk::Clock& clock = pk::Clock::Current();
    // Taken once, so delays in every row count from the same instant.
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(clock.UtcNow().time_since_epoch()).count();
    const OffsetAt offsetAt = [&clock](std::int64_t at) { return clock.LocalOffsetSecondsAt(at); };
    for (const NotificationCfg& row : cfgs) {
        std::vector<const NotificationMessageCfg*> group;
        for (const NotificationMessageCfg& m : msgs)
            if (m.groupId == row.groupId) group.push_back(&m);
        // A row without messages is skipped, which also guarantees that the draw below has at
        // least one to choose from.
        if (group.empty()) continue;
        const NotificationMessageCfg& message = *group[static_cast<std::size_t>(pk::Random::Range(0, static_cast<int>(group.size())))];

        if (!manager) continue;
        std::optional<pk::LocalNotification> notification = manager->CreateNotification();
        if (!notification) continue;
        const std::optional<std::int64_t> at = DeliveryTime(row, now, offsetAt);
        if (!at) continue;
        notification->id = row.id;
        notification->title = message.title();
        notification->body = message.message();
        notification->group = std::string(ChannelId);
        notification->badgeNumber = 1;
        notification->autoCancel = true;
        notification->largeIcon = message.getBg().empty() ? "_no" : message.getBg();
        notification->deliveryTime = *at;
        // The offset is the one in force at delivery, not now, so the text stays right when the
        // offset changes in between.
        notification->date = pk::LocalNotifications::LocalIso8601(*at, offsetAt(*at));
        // A repeatHour of 24 gives 86400 seconds. Other rows keep the value CreateNotification
        // gave them.
        if (row.isRepeat) notification->repeatSeconds = std::int64_t{row.repeatHour} * 3600;
        notification->reschedule = true;
        manager->Schedule(*notification);
    }
}

std::optional<std::int64_t> NotificationMessageManager::DeliveryTime(const NotificationCfg& row, std::int64_t now,
                                                                     const OffsetAt& offsetAt) {
    if (row.date) {
        const std::optional<std::int64_t> at = ParseLocalIso8601(*row.date, offsetAt);
        if (!at) pk::Log::Warning(std::string(TAG) + ": notification " + std::to_string(row.id) + " has an unreadable date \"" + *row.date + "\"");
        // A date equal to now counts as past. A row with a date never falls back to its delay or
        // start minute.
        if (!at || *at <= now) return std::nullopt;
        return at;
    }
    if (row.delayMin > 0) return now + std::int64_t{row.delayMin} * 60;
    // Midnight and the minutes after it are read on the wall clock, so a day
    // with a change of offset still delivers at the written time.
    const std::int64_t midnight = FloorDiv(now + offsetAt(now), kDay) * kDay;
    // With startDayMin 540 the wall time is 09:00. Paused at 08:00 the row is due today, at 10:00
    // tomorrow.
    const std::int64_t wall = midnight + std::int64_t{row.startDayMin} * 60;
    const std::int64_t today = WallToUnix(wall, offsetAt);
    if (today > now) return today;
    // The day is added to the wall time before conversion. Adding 86400 to the Unix time instead
    // would move the delivery by an hour across a one-hour change of offset.
    return WallToUnix(wall + kDay, offsetAt);
}

std::optional<std::int64_t> NotificationMessageManager::ParseLocalIso8601(std::string_view text, const OffsetAt& offsetAt) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length test comes before the separators are indexed directly; 16 characters reach to the
    // end of the minutes.
    if (!Number(text, 0, 4, year) || text.size() < 16 || text[4] != '-' || !Number(text, 5, 2, month) || text[7] != '-' ||
        !Number(text, 8, 2, day) || (text[10] != 'T' && text[10] != ' ') || !Number(text, 11, 2, hour) || text[13] != ':' ||
        !Number(text, 14, 2, minute))
        return std::nullopt;
    std::size_t at = 16;
    if (at < text.size() && text[at] == ':') {
        if (!Number(text, at + 1, 2, second)) return std::nullopt;
        at += 3;
    }
    // The month is checked before the day because DaysIn uses it as an array index. The fields
    // hold digits only, so hours, minutes and seconds need no lower bound.
    if (month < 1 || month > 12 || day < 1 || day > DaysIn(year, month) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const std::int64_t wall = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * kDay +
                              hour * 3600 + minute * 60 + second;
    const std::string_view zone = text.substr(at);
    if (zone.empty()) return WallToUnix(wall, offsetAt);
    if (zone == "Z") return wall;
    int zh = 0, zm = 0;
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || !Number(zone, 1, 2, zh) || zone[3] != ':' ||
        !Number(zone, 4, 2, zm) || zh > 23 || zm > 59)
        return std::nullopt;
    // "+02:00" gives 7200, which is subtracted: 09:00+02:00 is 07:00 UTC. The sign covers the
    // minutes too, so "-05:30" is -19800.
    const std::int64_t offset = (zh * 3600 + zm * 60) * (zone[0] == '-' ? -1 : 1);
    return wall - offset;
}

pk::Routine NotificationMessageManager::ClearAsync() {
    co_await pk::NextFrame{};
    isSetNotification = false;
    if (manager) manager->CancelAll();
    DownloadImages();
}

void NotificationMessageManager::DownloadImages() {
    if (corDownloadImages) return;
    // Raised before the coroutine starts, because PrepareImages lowers it and may do so within the
    // call; raised afterwards, it could stay up and block later runs.
    corDownloadImages = true;
    StartCoroutine(PrepareImages());
}

pk::Routine NotificationMessageManager::PrepareImages() {
    // Notifications here carry no pictures: nothing is downloaded.
    corDownloadImages = false;
    co_return;
}
