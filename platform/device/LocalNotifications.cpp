/*
 * Keeps channels and pending notifications in memory and mirrors them to a JSON file. Initialize,
 * Schedule and CancelAll each change their list and then call Save, which rebuilds the whole
 * document and writes it if its text differs from what was last written. Current falls back to a
 * static object with no file, so callers need no null check.
 */
#include "platform/device/LocalNotifications.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace pk {
namespace {

LocalNotifications g_standIn;
LocalNotifications* g_current = &g_standIn;

} // namespace

LocalNotifications::LocalNotifications(std::filesystem::path file) : _file(std::move(file)) {}

LocalNotifications& LocalNotifications::Current() { return *g_current; }
// The pointer is borrowed: whoever set a scheduler has to replace it here before destroying it.
void LocalNotifications::SetCurrent(LocalNotifications* scheduler) { g_current = scheduler ? scheduler : &g_standIn; }

void LocalNotifications::Initialize(std::vector<NotificationChannel> channels) {
    _channels = std::move(channels);
    _initialized = true;
    Save();
}

std::optional<LocalNotification> LocalNotifications::CreateNotification() const {
    if (!_initialized) return std::nullopt;
    return LocalNotification{};
}

void LocalNotifications::Schedule(const LocalNotification& notification) {
    // Erasing first keeps ids unique, and the replacement goes to the end: with 1 and 2 pending,
    // scheduling 1 again leaves 2, 1.
    std::erase_if(_scheduled, [&](const LocalNotification& n) { return n.id == notification.id; });
    _scheduled.push_back(notification);
    Save();
}

void LocalNotifications::CancelAll() {
    _scheduled.clear();
    Save();
}

std::string LocalNotifications::LocalIso8601(std::int64_t unixSeconds, std::int64_t offsetSeconds) {
    const DateTime t = Clock::BreakdownMilliseconds(unixSeconds * 1000, offsetSeconds);
    // The sign is printed on its own, so the offset is made positive first: -12600 gives 210
    // minutes and the suffix "-03:30".
    const std::int64_t minutes = std::llabs(offsetSeconds) / 60;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02lld:%02lld", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, offsetSeconds < 0 ? '-' : '+', static_cast<long long>(minutes / 60),
                  static_cast<long long>(minutes % 60));
    return text;
}

void LocalNotifications::Save() const {
    if (_file.empty()) return;
    nlohmann::ordered_json channels = nlohmann::ordered_json::array();
    for (const NotificationChannel& c : _channels)
        channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}});
    nlohmann::ordered_json scheduled = nlohmann::ordered_json::array();
    for (const LocalNotification& n : _scheduled) {
        nlohmann::ordered_json entry{{"id", n.id},
                                     {"title", n.title},
                                     {"body", n.body},
                                     {"group", n.group},
                                     {"badgeNumber", n.badgeNumber},
                                     {"autoCancel", n.autoCancel},
                                     {"largeIcon", n.largeIcon},
                                     {"date", n.date},
                                     {"deliveryTime", n.deliveryTime}};
        // The member is left out altogether for a notification that does not repeat.
        if (n.repeatSeconds) entry["repeatSeconds"] = *n.repeatSeconds;
        entry["reschedule"] = n.reschedule;
        scheduled.push_back(std::move(entry));
    }
    const nlohmann::ordered_json root{{"channels", std::move(channels)}, {"scheduled", std::move(scheduled)}};
    std::string text = root.dump(2) + '\n';
    // Start-up cancels and re-initialises: the same list need not be written twice.
    if (text == _written) return;
    std::error_code ec;
    std::filesystem::create_directories(_file.parent_path(), ec);
    // Written aside and moved over: a reader sees the old list or the new one.
    const std::filesystem::path temp = _file.string() + ".tmp";
    {
        // The enclosing block ends the stream's life, so the file is closed before it is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            Log::Error("notifications: cannot write " + temp.string());
            return;
        }
    }
    std::filesystem::rename(temp, _file, ec);
    if (ec) {
        Log::Error("notifications: cannot replace " + _file.string() + ": " + ec.message());
        return;
    }
    // Remembered only after the rename succeeded, so after a failure the next Save tries again
    // even with an unchanged list.
    _written = std::move(text);
}

} // namespace pk
