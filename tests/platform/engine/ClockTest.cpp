/*
 * Checks the clock's views of time by stepping a manual clock: frame time, which is fixed from one
 * BeginFrame() to the next, a millisecond tick counter that wraps, and calendar dates in UTC and
 * at a local offset. The tests move real time with Advance() or SetRealtime() and begin a frame
 * where frame values are wanted. The last one swaps the shared current clock and puts it back.
 */
#include "platform/engine/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>

namespace {
using namespace std::chrono;

// Counts from days in UTC, so the machine's time zone has no influence on the expected values.
pk::WallClock::time_point Utc(int y, unsigned m, unsigned d, int hh, int mm, int ss, int ms = 0) {
    return sys_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss} + milliseconds{ms};
}
} // namespace

TEST(ClockTest, begin_frame_fixes_deltas_and_advances_scaled_time) {
    pk::ManualClock clock;
    clock.Advance(5);
    clock.BeginFrame();
    EXPECT_EQ(clock.FrameCount(), 1);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0);  // the first frame has no previous one
    EXPECT_DOUBLE_EQ(clock.FrameRealtime(), 5);

    clock.Advance(0.25);
    EXPECT_DOUBLE_EQ(clock.RealtimeSinceStartup(), 5.25);
    EXPECT_DOUBLE_EQ(clock.FrameRealtime(), 5);  // fixed within the frame
    clock.BeginFrame();
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.25f);
    // The 5 seconds before the first frame are not part of scaled time, so this is 0.25 and not
    // 5.25.
    EXPECT_DOUBLE_EQ(clock.Time(), 0.25);

    // One real second at half speed adds 0.5 to scaled time, 0.25 + 0.5 = 0.75, while the unscaled
    // delta stays 1.
    clock.SetTimeScale(0.5f);
    clock.Advance(1);
    clock.BeginFrame();
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 1);
    EXPECT_DOUBLE_EQ(clock.Time(), 0.75);

    // A negative scale is clamped to 0: scaled time stands still, but frames are still counted.
    clock.SetTimeScale(-3);
    EXPECT_FLOAT_EQ(clock.TimeScale(), 0);
    clock.Advance(1);
    clock.BeginFrame();
    EXPECT_DOUBLE_EQ(clock.Time(), 0.75);
    EXPECT_EQ(clock.FrameCount(), 4);

    clock.SetRealtime(2);  // a clock that went back gives no negative step
    // The previous frame began at 7.25, so without the clamp this step would be -5.25.
    clock.BeginFrame();
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0);
}

TEST(ClockTest, tick_count_wraps_like_a_32_bit_counter) {
    struct Case {
        double seconds;
        std::int32_t ticks;
    };
    // The counter is whole milliseconds modulo 2^32, read as signed: 2147483.648 s is 2^31 ms and
    // gives the minimum, 4294967.296 s is 2^32 ms and gives 0 again. The cases sit on the edges,
    // where a rounding slip of one millisecond shows.
    const Case cases[] = {
        {0, 0},
        {1.5, 1500},
        {2147483.647, std::numeric_limits<std::int32_t>::max()},
        {2147483.648, std::numeric_limits<std::int32_t>::min()},
        {4294967.296, 0},
        {4294967.297, 1},
    };
    for (const auto& c : cases) {
        pk::ManualClock clock;
        clock.SetRealtime(c.seconds);
        clock.BeginFrame();
        EXPECT_EQ(clock.TickCount(), c.ticks) << c.seconds;
    }
}

TEST(ClockTest, breaks_wall_time_down_in_utc_and_local_time) {
    struct Case {
        pk::WallClock::time_point t;
        std::int64_t offset;
        pk::DateTime expected;
    };
    // The last two numbers are the weekday, with Sunday as 0, and the day of the year from 1: 1
    // January 1970 was a Thursday, hence 4 and 1. Offsets are seconds east of UTC, so 22:30 plus
    // 3.5 hours crosses into 2024. The 1969 case lies before the epoch, where the split into days
    // must round down and not towards zero.
    const Case cases[] = {
        {Utc(1970, 1, 1, 0, 0, 0), 0, {1970, 1, 1, 0, 0, 0, 0, 4, 1}},
        {Utc(2024, 2, 29, 23, 59, 59, 999), 0, {2024, 2, 29, 23, 59, 59, 999, 4, 60}},
        {Utc(2024, 3, 1, 2, 0, 0), -5 * 3600, {2024, 2, 29, 21, 0, 0, 0, 4, 60}},   // back over midnight onto the leap day
        {Utc(2024, 12, 31, 12, 0, 0), 0, {2024, 12, 31, 12, 0, 0, 0, 2, 366}},
        {Utc(2023, 12, 31, 22, 30, 0), 3 * 3600 + 1800, {2024, 1, 1, 2, 0, 0, 0, 1, 1}},
        {Utc(2025, 1, 1, 3, 0, 0), -8 * 3600, {2024, 12, 31, 19, 0, 0, 0, 2, 366}},
        {Utc(2100, 3, 1, 0, 0, 0), 0, {2100, 3, 1, 0, 0, 0, 0, 1, 60}},  // 2100 is no leap year
        {Utc(1969, 12, 31, 23, 0, 0), 0, {1969, 12, 31, 23, 0, 0, 0, 3, 365}},
    };
    for (const auto& c : cases) {
        pk::ManualClock clock(c.t, c.offset);
        const pk::DateTime d = c.offset == 0 ? clock.UtcDate() : clock.LocalDate();
        const pk::DateTime& e = c.expected;
        const auto label = std::to_string(e.year) + "-" + std::to_string(e.month) + "-" + std::to_string(e.day);
        EXPECT_EQ(d.year, e.year) << label;
        EXPECT_EQ(d.month, e.month) << label;
        EXPECT_EQ(d.day, e.day) << label;
        EXPECT_EQ(d.hour, e.hour) << label;
        EXPECT_EQ(d.minute, e.minute) << label;
        EXPECT_EQ(d.second, e.second) << label;
        EXPECT_EQ(d.millisecond, e.millisecond) << label;
        EXPECT_EQ(d.dayOfWeek, e.dayOfWeek) << label;
        EXPECT_EQ(d.dayOfYear, e.dayOfYear) << label;
    }
}

TEST(ClockTest, manual_wall_time_moves_with_realtime) {
    pk::ManualClock clock(Utc(2024, 2, 28, 23, 0, 0));
    // 2024 is a leap year, so one hour past 23:00 on 28 February lands on the 29th, and the half
    // second shows as 500 ms.
    clock.Advance(3600 + 0.5);
    const pk::DateTime d = clock.UtcDate();
    EXPECT_EQ(d.month, 2);
    EXPECT_EQ(d.day, 29);
    EXPECT_EQ(d.hour, 0);
    EXPECT_EQ(d.millisecond, 500);
}

TEST(ClockTest, current_clock_can_be_replaced_and_restored) {
    pk::Clock& system = pk::Clock::Current();
    pk::ManualClock manual;
    pk::Clock::SetCurrent(&manual);
    EXPECT_EQ(&pk::Clock::Current(), &manual);
    // Null puts the system clock back; the manual clock is a local and must not stay current once
    // the test ends.
    pk::Clock::SetCurrent(nullptr);
    EXPECT_EQ(&pk::Clock::Current(), &system);
}
