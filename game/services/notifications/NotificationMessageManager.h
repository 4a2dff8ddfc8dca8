#pragma once

#include "game/services/notifications/NotificationCfg.h"
#include "platform/device/LocalNotifications.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Schedules the game's local notifications only while the app is in the
// background: on pause one per row of the notification table, with a
// message drawn from the row's group; on return all are cancelled. It also
// tells whether the app was opened from a notification ("push") or not
// ("app"). Made persistent when it wakes; `manager` is set in the scene.
class NotificationMessageManager final : public pk::Component {
public:
    static constexpr std::string_view ChannelId = "GameChannel";
    static constexpr std::string_view TAG = "Notification";
    static constexpr std::string_view CfgPath = "Json/Other/cfgNotification";
    static constexpr std::string_view MessagePath = "Json/Other/cfgNotificationMessage";
    static constexpr std::string_view Push = "push";
    static constexpr std::string_view App = "app";

    // The offset from UTC in force at a Unix second.
    using OffsetAt = std::function<std::int64_t(std::int64_t unixSeconds)>;

    // The device's scheduler; the current one unless the scene sets another.
    pk::LocalNotifications* manager = &pk::LocalNotifications::Current();
    std::vector<NotificationCfg> cfgs;
    std::vector<NotificationMessageCfg> msgs;
    bool isSetNotification = false;
    bool corDownloadImages = false;  // an image preparation is running

    static inline std::string sEnterType = std::string(App);
    static inline std::optional<std::int32_t> nNotificationId;
    static inline std::int64_t lastTime = 0;

    void CleanNotification();
    void GetLastNotification();
    void SetAllNotificationMessage();

    // When the row is delivered, paused at now (Unix seconds): its fixed date
    // when still ahead, else now plus its delay, else the next local
    // wall-clock midnight plus its minutes that lies after now. None for a
    // date already past or unreadable.
    static std::optional<std::int64_t> DeliveryTime(const NotificationCfg& row, std::int64_t now, const OffsetAt& offsetAt);
    // Local ISO 8601 ("2025-01-01T09:00:00", seconds optional) as Unix
    // seconds; a trailing "Z" or "+hh:mm" names the offset instead.
    static std::optional<std::int64_t> ParseLocalIso8601(std::string_view text, const OffsetAt& offsetAt);

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void ReadEnterType();
    void DownloadImages();
    pk::Routine ClearAsync();
    pk::Routine PrepareImages();
    void LoadTables();
};
