#pragma once

#include "platform/storage/JsonMap.h"

#include <cstdint>
#include <optional>
#include <string>

// One notification the game leaves behind when it goes to the background.
struct NotificationCfg {
    std::int32_t id = 0;
    std::int32_t groupId = 0;
    bool isRepeat = false;
    std::int32_t repeatHour = 0;
    // Local ISO 8601 ("2025-01-01T09:00:00"); an offset or "Z" may follow.
    std::optional<std::string> date;
    std::int32_t delayMin = 0;
    std::int32_t startDayMin = 0;
};

// One message a notification of its group may carry. The texts pick the
// current language out of one text ("English=...|German=...").
struct NotificationMessageCfg {
    std::int32_t id = 0;
    std::int32_t groupId = 0;
    std::string titleLang;
    std::string titleLangIOS;  // not read
    std::string messageLang;
    std::string messageLangIOS;  // not read
    std::string bg;
    std::string bgIOS;  // not read

    // In the language current on first use, then kept.
    const std::string& title() const;
    const std::string& message() const;
    const std::string& getBg() const { return bg; }

private:
    mutable std::optional<std::string> _title;
    mutable std::optional<std::string> _message;
};

template <>
struct pk::JsonFields<NotificationCfg> {
    static void Map(pk::JsonReader& r, NotificationCfg& row) {
        r.Field("id", row.id);
        r.Field("groupId", row.groupId);
        r.Field("isRepeat", row.isRepeat);
        r.Field("repeatHour", row.repeatHour);
        r.Field("date", row.date);
        r.Field("delayMin", row.delayMin);
        r.Field("startDayMin", row.startDayMin);
    }
};

template <>
struct pk::JsonFields<NotificationMessageCfg> {
    static void Map(pk::JsonReader& r, NotificationMessageCfg& row) {
        r.Field("id", row.id);
        r.Field("groupId", row.groupId);
        r.Field("titleLang", row.titleLang);
        r.Field("titleLangIOS", row.titleLangIOS);
        r.Field("messageLang", row.messageLang);
        r.Field("messageLangIOS", row.messageLangIOS);
        r.Field("bg", row.bg);
        r.Field("bgIOS", row.bgIOS);
    }
};
