#include "game/core/util/DateTimeExtend.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

namespace DateTimeExtend {
namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

pk::DateTime FromMilliseconds(std::int64_t ms, std::int64_t offsetSeconds) {
    return pk::Clock::Breakdown(pk::WallClock::time_point(std::chrono::milliseconds(ms)), offsetSeconds);
}

// Reads the digits of one field: exactly `width` of them, or 1 to 2 when
// width is 0 (the one-letter fields "M" and "d").
bool ReadField(std::string_view text, std::size_t& pos, std::size_t width, int& out) {
    const std::size_t most = width == 0 ? 2 : width;
    std::size_t n = 0;
    int value = 0;
    while (n < most && pos + n < text.size() && text[pos + n] >= '0' && text[pos + n] <= '9') {
        value = value * 10 + (text[pos + n] - '0');
        ++n;
    }
    if (n == 0 || (width != 0 && n != width)) return false;
    pos += n;
    out = value;
    return true;
}

std::optional<pk::DateTime> Read(std::string_view text, std::string_view format) {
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
            if (!ReadField(text, pos, run == 1 ? 0 : run, *field)) return std::nullopt;
            f += run;
        } else {
            if (pos >= text.size() || text[pos] != c) return std::nullopt;
            ++pos;
            ++f;
        }
    }
    if (pos != text.size()) return std::nullopt;
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return Make(y, mo, d, h, mi, s);
}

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

pk::DateTime Make(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const std::int64_t ms = (DaysFromCivil(year, month, day) * SecondsPerDay + hour * SecondsPerHour +
                             minute * SecondsPerMinute + second) * 1000 + millisecond;
    return FromMilliseconds(ms, 0);
}

bool SameReading(const pk::DateTime& a, const pk::DateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second && a.millisecond == b.millisecond;
}

std::string ToStringFull(const pk::DateTime& dateTime) { return Format(dateTime, true); }
std::string ToStringDate(const pk::DateTime& dateTime) { return Format(dateTime, false); }

pk::DateTime ParseBy(const pk::DateTime& self, std::string_view timeInfo, std::string_view timeType, bool isLocal) {
    if (timeType != TimeFormatFull && timeType != TimeFormatDate && timeType != TimeFormatDots)
        throw std::invalid_argument("ParseBy: unsupported date form \"" + std::string(timeType) + "\"");
    if (timeInfo.empty()) return self;
    const std::optional<pk::DateTime> read = Read(timeInfo, timeType);
    if (!read) return self;
    if (isLocal) return *read;
    return FromMilliseconds(TotalSeconds(*read) * 1000, pk::Clock::Current().LocalOffsetSeconds());
}

std::int64_t TotalSeconds(const pk::DateTime& t) {
    const std::int64_t ms = (DaysFromCivil(t.year, t.month, t.day) * SecondsPerDay + t.hour * SecondsPerHour +
                             t.minute * SecondsPerMinute + t.second) * 1000 + t.millisecond;
    return ms / 1000;
}

std::int64_t GetTimeStamp() {
    using namespace std::chrono;
    return duration_cast<seconds>(pk::Clock::Current().UtcNow().time_since_epoch()).count();
}

pk::DateTime TimeStampToDateTime(std::int64_t milliseconds) {
    return FromMilliseconds(milliseconds, pk::Clock::Current().LocalOffsetSeconds());
}

pk::DateTime TimeStampToDateTimeUTC(std::int64_t milliseconds) { return FromMilliseconds(milliseconds, 0); }

} // namespace DateTimeExtend
