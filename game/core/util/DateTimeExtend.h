#pragma once

#include "platform/engine/Clock.h"

#include <cstdint>
#include <string>
#include <string_view>

// The stored date texts "yyyyMMddHHmmss", "yyyyMMdd" and "yyyy.M.d" (invariant
// culture). A date-time is a broken-down reading; whether it is local or UTC
// is the caller's knowledge, as it is for every stored text.
namespace DateTimeExtend {

inline constexpr std::string_view TimeFormatFull = "yyyyMMddHHmmss";
inline constexpr std::string_view TimeFormatDate = "yyyyMMdd";
inline constexpr std::string_view TimeFormatDots = "yyyy.M.d";
inline constexpr int SecondsPerMinute = 60;
inline constexpr int SecondsPerHour = 3600;
inline constexpr int SecondsPerDay = 86400;

// 1970-01-01 00:00:00, on the UTC and on the local clock (the same reading).
inline constexpr pk::DateTime ZeroUTC{};
inline constexpr pk::DateTime ZeroLocal{};
// The earliest and latest readings, the fallbacks for "never read" starts and ends.
inline constexpr pk::DateTime MinValue{.year = 1, .month = 1, .day = 1, .dayOfWeek = 1, .dayOfYear = 1};
inline constexpr pk::DateTime MaxValue{.year = 9999, .month = 12, .day = 31, .hour = 23, .minute = 59, .second = 59,
                                       .millisecond = 999, .dayOfWeek = 5, .dayOfYear = 365};

std::string ToStringFull(const pk::DateTime& dateTime);
std::string ToStringDate(const pk::DateTime& dateTime);

// Reads timeInfo in the form timeType exactly; self (the caller's fallback)
// when it is empty or does not match. With isLocal false the text is a UTC
// reading and the result that moment in local time.
pk::DateTime ParseBy(const pk::DateTime& self, std::string_view timeInfo, std::string_view timeType, bool isLocal);
inline pk::DateTime ParseFull(const pk::DateTime& self, std::string_view timeInfo, bool isLocal = true) {
    return ParseBy(self, timeInfo, TimeFormatFull, isLocal);
}
inline pk::DateTime ParseDate(const pk::DateTime& self, std::string_view timeInfo, bool isLocal = true) {
    return ParseBy(self, timeInfo, TimeFormatDate, isLocal);
}
inline pk::DateTime ParseDataNone(const pk::DateTime& self, std::string_view timeInfo, bool isLocal = true) {
    return ParseBy(self, timeInfo, TimeFormatDots, isLocal);
}

// Whole seconds (toward zero) from 1970-01-01 00:00:00 on the reading's own
// clock: Unix time for a UTC reading, local wall seconds for a local one.
std::int64_t TotalSeconds(const pk::DateTime& dateTime);
// The same in milliseconds, exact.
std::int64_t TotalMilliseconds(const pk::DateTime& dateTime);

// Unix seconds now, from the game's clock.
std::int64_t GetTimeStamp();
// Local by the offset in force on that date (the clock's time-zone rules).
pk::DateTime TimeStampToDateTime(std::int64_t milliseconds);
pk::DateTime TimeStampToDateTimeUTC(std::int64_t milliseconds);

// Readings cover 0001-01-01 00:00:00.000 to 9999-12-31 23:59:59.999; a moment
// outside (or carried outside by the local offset) stops at the edge.
// A reading from its fields, with day of week and day of year filled in.
pk::DateTime Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
// Same reading, field by field (day of week and year follow from the date).
bool SameReading(const pk::DateTime& a, const pk::DateTime& b);

} // namespace DateTimeExtend
