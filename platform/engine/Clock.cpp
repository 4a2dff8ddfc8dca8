/*
 * Keeps the game's frame time and turns wall time into calendar dates. BeginFrame samples the real
 * time once and derives the frame's delta and the scaled time from it, which the frame readings
 * then report until the next call. Dates take a separate path: wall time plus a zone offset
 * becomes milliseconds, then whole days and a rest, from which the fields are computed without the
 * C library.
 */
#include "platform/engine/Clock.h"

#include <ctime>
#include <time.h>

namespace pk {
namespace {
SystemClock& Fallback() {
    static SystemClock clock;
    return clock;
}
Clock* g_current = nullptr;

double BootSeconds() {
    // CLOCK_BOOTTIME keeps counting while the device sleeps.
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Rounds towards minus infinity where / rounds towards zero, so times before 1970 fall on the
// right day: FloorDiv(-1, 86400000) is -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    // Counts from 1 March of year 0, so a leap day ends its year, and works in 400-year eras of
    // 146097 days. Day 0 becomes 719468: era 4, year of era 369, day 306, month index 10, hence 1
    // January, and the year moves up by one to 1970.
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
} // namespace

std::int32_t Clock::TickCount() const {
    auto ms = static_cast<std::int64_t>(_frameRealtime * 1000.0);
    // Going through the unsigned type keeps the low 32 bits: 2147483648 ms, after about 24.9 days,
    // reads as -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

void Clock::BeginFrame() {
    const double now = SampleRealtime();
    // The first frame has no predecessor, so its delta is 0 rather than all the time since
    // start-up.
    _unscaledDelta = _started ? now - _frameRealtime : 0.0;
    if (_unscaledDelta < 0) _unscaledDelta = 0;
    _frameRealtime = now;
    _time += _unscaledDelta * _timeScale;
    _started = true;
    ++_frameCount;
}

DateTime Clock::Breakdown(WallClock::time_point t, std::int64_t offsetSeconds) {
    using namespace std::chrono;
    return BreakdownMilliseconds(duration_cast<milliseconds>(t.time_since_epoch()).count(), offsetSeconds);
}

DateTime Clock::BreakdownMilliseconds(std::int64_t unixMilliseconds, std::int64_t offsetSeconds) {
    const std::int64_t ms = unixMilliseconds + offsetSeconds * 1000;
    const std::int64_t days = FloorDiv(ms, 86400000);
    const std::int64_t msOfDay = ms - days * 86400000;
    DateTime dt;
    CivilFromDays(days, dt.year, dt.month, dt.day);
    dt.hour = static_cast<int>(msOfDay / 3600000);
    dt.minute = static_cast<int>(msOfDay / 60000 % 60);
    dt.second = static_cast<int>(msOfDay / 1000 % 60);
    dt.millisecond = static_cast<int>(msOfDay % 1000);
    // The remainder lies in -6 to 6; adding 11 makes it positive and puts day 0 on 4. Day -1 gives
    // 10 % 7 = 3, a Wednesday.
    dt.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    dt.dayOfYear = before[dt.month - 1] + dt.day + ((dt.month > 2 && IsLeap(dt.year)) ? 1 : 0);
    return dt;
}

DateTime Clock::UtcDate() const { return Breakdown(UtcNow(), 0); }
DateTime Clock::LocalDate() const { return Breakdown(UtcNow(), LocalOffsetSeconds()); }

// The fallback is built on first use, and its real time counts from then.
Clock& Clock::Current() { return g_current ? *g_current : Fallback(); }
void Clock::SetCurrent(Clock* clock) { g_current = clock; }

SystemClock::SystemClock() : _start(BootSeconds()) {}

double SystemClock::SampleRealtime() const { return BootSeconds() - _start; }
WallClock::time_point SystemClock::SampleWall() const { return WallClock::now(); }

std::int64_t SystemClock::LocalOffsetSeconds() const {
    return LocalOffsetSecondsAt(static_cast<std::int64_t>(WallClock::to_time_t(WallClock::now())));
}

std::int64_t SystemClock::LocalOffsetSecondsAt(std::int64_t unixSeconds) const {
    const auto at = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&at, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

} // namespace pk
