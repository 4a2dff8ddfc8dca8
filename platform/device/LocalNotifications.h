#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pk {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

// One notification as the device's scheduler takes it.
struct LocalNotification {
    std::int32_t id = 0;
    std::string title;
    std::string body;
    std::string group;
    std::int32_t badgeNumber = 0;
    bool autoCancel = false;
    std::string largeIcon;
    std::int64_t deliveryTime = 0;  // Unix seconds
    // Local ISO 8601 with the offset in force then ("2024-03-31T20:00:00+02:00").
    std::string date;
    std::optional<std::int64_t> repeatSeconds;
    bool reschedule = false;  // scheduled again after a device restart
};

// The device's local-notification scheduler. This machine delivers none:
// the stand-in keeps what is scheduled in one JSON file (written aside and
// moved over), so a person can read what the game left behind when it went
// to the background, and it is told which notification opened the app.
class LocalNotifications {
public:
    // file empty: nothing is written.
    explicit LocalNotifications(std::filesystem::path file = {});

    // The scheduler the program uses; a stand-in writing nothing unless replaced.
    static LocalNotifications& Current();
    static void SetCurrent(LocalNotifications* scheduler);  // nullptr restores the stand-in

    void Initialize(std::vector<NotificationChannel> channels);
    bool Initialized() const { return _initialized; }
    const std::vector<NotificationChannel>& Channels() const { return _channels; }

    // Told when a notification is delivered or expires while the app runs;
    // never on this machine.
    std::function<void(const LocalNotification&)> onDelivered;
    std::function<void(const LocalNotification&)> onExpired;

    // A notification to fill in; none before Initialize.
    std::optional<LocalNotification> CreateNotification() const;
    // Replaces a pending one with the same id.
    void Schedule(const LocalNotification& notification);
    void CancelAll();
    const std::vector<LocalNotification>& Scheduled() const { return _scheduled; }

    // The notification that opened the app: none for a normal start; an
    // opening notification may carry no id.
    struct Opened {
        std::optional<std::int32_t> id;
    };
    const std::optional<Opened>& LastOpened() const { return _opened; }
    void SetOpened(std::optional<Opened> opened) { _opened = opened; }

    const std::filesystem::path& File() const { return _file; }

    // Unix seconds as local ISO 8601 at the given offset from UTC.
    static std::string LocalIso8601(std::int64_t unixSeconds, std::int64_t offsetSeconds);

private:
    void Save() const;

    std::filesystem::path _file;
    mutable std::string _written;  // what Save last wrote to the file
    bool _initialized = false;
    std::vector<NotificationChannel> _channels;
    std::vector<LocalNotification> _scheduled;
    std::optional<Opened> _opened;
};

} // namespace pk
