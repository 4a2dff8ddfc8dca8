/*
 * Converts between broken-down readings, millisecond counts from 1970-01-01 00:00:00 and the
 * stored date texts. Milliseconds turns a reading into a count, and FromMilliseconds turns a count
 * back after holding it inside the supported range; Make goes through both. Texts pass through
 * Read, which checks the fields before it calls Make, and ParseBy then returns the reading as it
 * is or takes it as UTC and sends it through ToLocal, where the clock's offset is added.
 */
#include "game/core/util/DateTimeExtend.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace DateTimeExtend {
namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Taking 399 off a negative year makes the division round
    // down, which keeps yoe in 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // March counts as month 0: 1 March gives 2 / 5 = 0 and 1 April gives 155 / 5 = 31.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 y is 1969, era 4 and doe 135080, and 584388 + 135080 - 719468 is 0.
    return era * 146097 + doe - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// The first and last moments a reading can hold: 0001-01-01 00:00:00.000 and
// 9999-12-31 23:59:59.999.
constexpr std::int64_t kMinMilliseconds = -62135596800000;
constexpr std::int64_t kMaxMilliseconds = 253402300799999;

// C++ division cuts toward zero, so 1 is taken off when the signs differ and a remainder is left:
// -1500 by 1000 gives -2, the second that holds that moment.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::int64_t Milliseconds(const pk::DateTime& t) {
    return ((DaysFromCivil(t.year, t.month, t.day) * SecondsPerDay + std::int64_t{t.hour} * SecondsPerHour +
             std::int64_t{t.minute} * SecondsPerMinute + t.second) *
            1000) +
           t.millisecond;
}

std::int64_t InRange(std::int64_t ms) { return std::clamp(ms, kMinMilliseconds, kMaxMilliseconds); }

pk::DateTime FromMilliseconds(std::int64_t ms) { return pk::Clock::BreakdownMilliseconds(InRange(ms), 0); }

// A moment in local time by the offset in force on that date. A UTC moment
// at an edge of the range that local time would carry past it stops there.
pk::DateTime ToLocal(std::int64_t utcMilliseconds) {
    // Clamping first keeps the offset lookup and the sum within bounds for any input;
    // FromMilliseconds clamps again because the offset can cross an edge.
    const std::int64_t utc = InRange(utcMilliseconds);
    const std::int64_t offset = pk::Clock::Current().LocalOffsetSecondsAt(FloorDiv(utc, 1000));
    return FromMilliseconds(utc + offset * 1000);
}

// Reads the digits of one field: exactly `width` of them, or 1 to 2 when
// width is 0 (the one-letter fields "M" and "d").
bool ReadField(std::string_view text, std::size_t& pos, std::size_t width, int& out) {
    // The cap splits fields that have no separator: in "20240315" the year stops after four
    // digits.
    const std::size_t most = width == 0 ? 2 : width;
    std::size_t n = 0;
    int value = 0;
    while (n < most && pos + n < text.size() && text[pos + n] >= '0' && text[pos + n] <= '9') {
        value = value * 10 + (text[pos + n] - '0');
        ++n;
    }
    // Nothing has been written yet, so a failed read leaves pos and out as they were.
    if (n == 0 || (width != 0 && n != width)) return false;
    pos += n;
    out = value;
    return true;
}

std::optional<pk::DateTime> Read(std::string_view text, std::string_view format) {
    // Fields absent from the format keep these values, so a text with only a date reads as
    // midnight.
    int y = 0, mo = 1, d = 1, h = 0, mi = 0, s = 0;
    std::size_t pos = 0, f = 0;
    while (f < format.size()) {
        const char c = format[f];
        std::size_t run = 1;
        while (f + run < format.size() && format[f + run] == c) ++run;
        int* field = nullptr;
        switch (c) {
        case 'y': field = &y; break;
        case 'M': field = &mo; break;
        case 'd': field = &d; break;
        case 'H': field = &h; break;
        case 'm': field = &mi; break;
        case 's': field = &s; break;
        default: break;
        }
        if (field) {
            // "yyyy.M.d" reads both "2024.3.5" and "2024.03.05", since a single letter takes one
            // or two digits; a longer run needs exactly its own length.
            if (!ReadField(text, pos, run == 1 ? 0 : run, *field)) return std::nullopt;
            f += run;
        } else {
            if (pos >= text.size() || text[pos] != c) return std::nullopt;
            ++pos;
            ++f;
        }
    }
    if (pos != text.size()) return std::nullopt;
    // The month must be tested before DaysInMonth, which uses it as an index. Without these checks
    // Make would carry 29 February 2023 over to 1 March instead of refusing it.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return Make(y, mo, d, h, mi, s);
}

// Zero padding gives each field a fixed width, which Read relies on to split the text again.
std::string Format(const pk::DateTime& t, bool withTime) {
    char buffer[32];
    if (withTime)
        std::snprintf(buffer, sizeof buffer, "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                      t.second);
    else
        std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", t.year, t.month, t.day);
    return buffer;
}

} // namespace

// Fields past their range carry over: 31 January with hour 24 becomes 1 February 00:00.
pk::DateTime Make(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    pk::DateTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t.millisecond = millisecond;
    return FromMilliseconds(Milliseconds(t));
}

bool SameReading(const pk::DateTime& a, const pk::DateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second && a.millisecond == b.millisecond;
}

std::string ToStringFull(const pk::DateTime& dateTime) { return Format(dateTime, true); }
std::string ToStringDate(const pk::DateTime& dateTime) { return Format(dateTime, false); }

pk::DateTime ParseBy(const pk::DateTime& self, std::string_view timeInfo, std::string_view timeType, bool isLocal) {
    // An unsupported form throws even when timeInfo is empty; only an unreadable text falls back
    // to self.
    if (timeType != TimeFormatFull && timeType != TimeFormatDate && timeType != TimeFormatDots)
        throw std::invalid_argument("ParseBy: unsupported date form \"" + std::string(timeType) + "\"");
    if (timeInfo.empty()) return self;
    const std::optional<pk::DateTime> read = Read(timeInfo, timeType);
    if (!read) return self;
    if (isLocal) return *read;
    return ToLocal(Milliseconds(*read));
}

std::int64_t TotalSeconds(const pk::DateTime& t) { return Milliseconds(t) / 1000; }

std::int64_t TotalMilliseconds(const pk::DateTime& t) { return Milliseconds(t); }

std::int64_t GetTimeStamp() {
    using namespace std::chrono;
    return duration_cast<seconds>(pk::Clock::Current().UtcNow().time_since_epoch()).count();
}

// This takes milliseconds while GetTimeStamp gives seconds, so a stamp from there must be
// multiplied by 1000 first.
pk::DateTime TimeStampToDateTime(std::int64_t milliseconds) { return ToLocal(milliseconds); }

pk::DateTime TimeStampToDateTimeUTC(std::int64_t milliseconds) { return FromMilliseconds(milliseconds); }

} // namespace DateTimeExtend
