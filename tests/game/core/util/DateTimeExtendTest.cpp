/*
 * Checks conversions between calendar readings, their digit texts and Unix time stamps across
 * years 1 to 9999. Most tests install a manual clock fixed at one moment with a two-hour offset,
 * so local results do not depend on the machine. The zone tests use the system clock instead and
 * switch TZ to get real daylight-saving rules. Clock and TZ are both process-wide, so the fixtures
 * undo their changes after each test. Results are compared as full texts, as readings or as
 * stamps, and only the last two can show milliseconds.
 */
#include "game/core/util/DateTimeExtend.h"

#include "platform/engine/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

namespace {

using DateTimeExtend::Make;

// Gives fourteen digits, year to second. Milliseconds are dropped, so equal texts do not prove
// equal moments.
std::string Text(const pk::DateTime& t) { return DateTimeExtend::ToStringFull(t); }

class DateTimeExtendTest : public ::testing::Test {
protected:
    // 2024-06-01 12:00:00 UTC, local time two hours ahead.
    pk::ManualClock clock{pk::WallClock::time_point(std::chrono::seconds(1717243200)), 7200};
    void SetUp() override { pk::Clock::SetCurrent(&clock); }
    // The clock is a member of the fixture, so the global pointer must be cleared before the
    // fixture is destroyed.
    void TearDown() override { pk::Clock::SetCurrent(nullptr); }
};

TEST_F(DateTimeExtendTest, full_text_round_trips) {
    const pk::DateTime t = Make(2024, 3, 5, 7, 8, 9);
    EXPECT_EQ(Text(t), "20240305070809");
    EXPECT_EQ(DateTimeExtend::ToStringDate(t), "20240305");
    // The first argument is what comes back when the text cannot be read. ZeroLocal differs from
    // the expected date, so a failed parse would show.
    const pk::DateTime back = DateTimeExtend::ParseFull(DateTimeExtend::ZeroLocal, "20240131235959");
    EXPECT_TRUE(DateTimeExtend::SameReading(back, Make(2024, 1, 31, 23, 59, 59)));
    EXPECT_EQ(back.dayOfWeek, 3);  // a Wednesday
    EXPECT_EQ(Text(DateTimeExtend::ParseFull(DateTimeExtend::ZeroLocal, Text(t))), "20240305070809");
}

TEST_F(DateTimeExtendTest, empty_or_unmatched_text_gives_the_fallback) {
    // Noon on 1 June 2024 serves as the fallback, which none of the texts below resembles closely
    // enough to pass by chance.
    const pk::DateTime now = clock.LocalDate();
    // Besides separators, stray characters and lengths of 13 or 15, the list has fourteen-digit
    // texts that name no real moment: 30 February, month 13, hour 24 and year 0.
    for (const char* text : {"", "2024-01-31", "2024013123595", "202401312359590", "20240230120000",
                             "20241301000000", "20240101240000", "00000101000000", " 20240131235959",
                             "2024013123595x"}) {
        EXPECT_TRUE(DateTimeExtend::SameReading(DateTimeExtend::ParseFull(now, text), now)) << text;
    }
    EXPECT_EQ(Text(DateTimeExtend::ParseFull(now, "20240229000000")), "20240229000000");  // a leap day
}

TEST_F(DateTimeExtendTest, leap_days_follow_the_four_hundred_year_rule) {
    const pk::DateTime fallback = DateTimeExtend::ZeroLocal;
    // Years 2000 and 2400 divide by 400, and 2024 and 4 divide by 4 without being centuries, so
    // each has a 29 February.
    for (const char* text : {"20000229000000", "24000229000000", "20240229000000", "00040229000000"})
        EXPECT_EQ(Text(DateTimeExtend::ParseFull(fallback, text)), text);
    // 1900 and 2100 divide by 100 but not by 400, so they are not leap years.
    for (const char* text : {"19000229000000", "21000229000000", "20230229000000", "00010229000000"})
        EXPECT_TRUE(DateTimeExtend::SameReading(DateTimeExtend::ParseFull(fallback, text), fallback)) << text;
    // 31 days of January plus 29 make day 60, so dayOfYear counts from 1.
    EXPECT_EQ(Make(2000, 2, 29).dayOfYear, 60);
    EXPECT_EQ(Make(2000, 12, 31).dayOfYear, 366);
    EXPECT_EQ(Make(1900, 12, 31).dayOfYear, 365);
}

// Dates across the whole civil range, far outside what a nanosecond clock
// holds (about 1678 to 2261).
struct RangeCase {
    const char* name;
    int year, month, day, hour, minute, second, millisecond;
    const char* full;
    int dayOfWeek;  // 0 = Sunday
    // Counted with the reading taken as UTC, and negative before 1970.
    std::int64_t unixSeconds;
};
// Lets the test framework print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const RangeCase& c) { return out << c.name; }

// WithParamInterface adds just the parameter. TestWithParam would bring in a second Test base
// beside the one from DateTimeExtendTest.
class DateTimeRangeTest : public DateTimeExtendTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(DateTimeRangeTest, every_form_round_trips) {
    const RangeCase& c = GetParam();
    const pk::DateTime t = Make(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
    EXPECT_EQ(t.year, c.year);
    EXPECT_EQ(t.month, c.month);
    EXPECT_EQ(t.day, c.day);
    EXPECT_EQ(t.dayOfWeek, c.dayOfWeek);
    EXPECT_EQ(Text(t), c.full);
    EXPECT_EQ(DateTimeExtend::TotalSeconds(t), c.unixSeconds);

    const pk::DateTime fallback = clock.LocalDate();
    const pk::DateTime full = DateTimeExtend::ParseFull(fallback, c.full);
    EXPECT_EQ(Text(full), c.full);
    EXPECT_EQ(full.dayOfWeek, c.dayOfWeek);
    const std::string date = std::string(c.full).substr(0, 8);
    EXPECT_EQ(DateTimeExtend::ToStringDate(DateTimeExtend::ParseDate(fallback, date)), date);
    // Adding 10000 and cutting the first digit pads the year to four digits: 1 becomes 10001, then
    // "0001". Month and day stay unpadded, giving "0001.1.1".
    const std::string dots = std::to_string(c.year + 10000).substr(1) + "." + std::to_string(c.month) + "." +
                             std::to_string(c.day);
    EXPECT_TRUE(DateTimeExtend::SameReading(DateTimeExtend::ParseDataNone(fallback, dots),
                                            Make(c.year, c.month, c.day)))
        << dots;

    const std::int64_t ms = DateTimeExtend::TotalMilliseconds(t);
    // For the last moment this is 253402300799 * 1000 + 999. Turning the stamp back into a reading
    // must restore the 999 as well.
    EXPECT_EQ(ms, c.unixSeconds * 1000 + c.millisecond);
    EXPECT_TRUE(DateTimeExtend::SameReading(DateTimeExtend::TimeStampToDateTimeUTC(ms), t));
}

// The cases before_1678 and after_2262 lie just past what a signed 64-bit count of nanoseconds can
// hold, about 9223372036.85 seconds on either side of 1970. The last argument turns the names into
// test names, so they must consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateTimeRangeTest,
    ::testing::Values(RangeCase{"first_moment", 1, 1, 1, 0, 0, 0, 0, "00010101000000", 1, -62135596800},
                      RangeCase{"year_1600_leap", 1600, 2, 29, 12, 0, 0, 0, "16000229120000", 2, -11670955200},
                      RangeCase{"before_1678", 1677, 9, 21, 0, 12, 43, 0, "16770921001243", 2, -9223372037},
                      RangeCase{"just_before_epoch", 1969, 12, 31, 23, 59, 59, 0, "19691231235959", 3, -1},
                      RangeCase{"after_2262", 2262, 4, 12, 0, 0, 0, 0, "22620412000000", 6, 9223372800},
                      RangeCase{"year_2500", 2500, 1, 1, 0, 0, 0, 0, "25000101000000", 5, 16725225600},
                      RangeCase{"last_moment", 9999, 12, 31, 23, 59, 59, 999, "99991231235959", 5, 253402300799}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST_F(DateTimeExtendTest, dotted_dates_take_one_or_two_digits) {
    const pk::DateTime fallback = DateTimeExtend::ZeroLocal;
    for (const char* text : {"2024.1.5", "2024.01.05"})
        EXPECT_TRUE(DateTimeExtend::SameReading(DateTimeExtend::ParseDataNone(fallback, text), Make(2024, 1, 5)))
            << text;
    // Rejected are a three-digit day, a missing day, a two-digit year and an empty month.
    for (const char* text : {"2024.1.123", "2024.1", "24.1.5", "2024..5"})
        EXPECT_TRUE(DateTimeExtend::SameReading(DateTimeExtend::ParseDataNone(fallback, text), fallback)) << text;
    EXPECT_TRUE(DateTimeExtend::SameReading(DateTimeExtend::ParseDate(fallback, "20240105"), Make(2024, 1, 5)));
}

TEST_F(DateTimeExtendTest, utc_text_is_returned_in_local_time) {
    // The false marks the text as UTC. Two hours are added, so 23:00 on 31 January becomes 01:00
    // on 1 February.
    const pk::DateTime t = DateTimeExtend::ParseFull(DateTimeExtend::ZeroLocal, "20240131230000", false);
    EXPECT_EQ(Text(t), "20240201010000");
}

TEST_F(DateTimeExtendTest, total_seconds_count_on_the_readings_own_clock) {
    EXPECT_EQ(DateTimeExtend::TotalSeconds(Make(1970, 1, 2)), 86400);
    EXPECT_EQ(DateTimeExtend::TotalSeconds(DateTimeExtend::ZeroUTC), 0);
    // Half a second before 1970 is -0.5, which truncates to 0. Likewise 58.3 seconds below is -1.7
    // and gives -1, where rounding down would give -2.
    EXPECT_EQ(DateTimeExtend::TotalSeconds(Make(1969, 12, 31, 23, 59, 59, 500)), 0);  // toward zero
    EXPECT_EQ(DateTimeExtend::TotalSeconds(Make(1970, 1, 1, 0, 0, 0, 700)), 0);         // not rounded
    EXPECT_EQ(DateTimeExtend::TotalSeconds(Make(1970, 1, 1, 0, 0, 1, 999)), 1);
    EXPECT_EQ(DateTimeExtend::TotalSeconds(Make(1969, 12, 31, 23, 59, 58, 300)), -1);
    EXPECT_EQ(DateTimeExtend::TotalSeconds(clock.UtcDate()), 1717243200);
    // The local reading is counted as it stands, without taking its offset off, so it exceeds the
    // UTC count by 7200.
    EXPECT_EQ(DateTimeExtend::TotalSeconds(clock.LocalDate()), 1717243200 + 7200);
}

TEST_F(DateTimeExtendTest, time_stamps_follow_the_game_clock) {
    // GetTimeStamp returns seconds, while the two conversions below take milliseconds. Passing its
    // result straight to them would be wrong by a factor of 1000.
    EXPECT_EQ(DateTimeExtend::GetTimeStamp(), 1717243200);
    EXPECT_EQ(Text(DateTimeExtend::TimeStampToDateTimeUTC(1717243200500)), "20240601120000");
    EXPECT_EQ(Text(DateTimeExtend::TimeStampToDateTime(1717243200500)), "20240601140000");
}

// Every day of the range, walked forward: each is one day after the one
// before, and its reading and text come back the same.
TEST_F(DateTimeExtendTest, every_day_from_year_1_to_9999_round_trips) {
    // Holds the expected start of the current day and advances only after a day has passed its
    // checks.
    std::int64_t seconds = DateTimeExtend::TotalSeconds(DateTimeExtend::MinValue);
    int days = 0;
    for (int year = 1; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                const pk::DateTime t = DateTimeExtend::TimeStampToDateTimeUTC(seconds * 1000);
                // Asking for day 31 of a 30-day month yields the first of the next month. Leaving
                // here without advancing seconds lets the next month start from that same moment.
                if (t.month != month) break;  // past the month's last day
                ASSERT_EQ(t.year, year);
                ASSERT_EQ(t.day, day) << year << "-" << month;
                ASSERT_EQ(DateTimeExtend::TotalSeconds(Make(year, month, day)), seconds);
                ASSERT_EQ(t.dayOfWeek, (days + 1) % 7);  // 0001-01-01 was a Monday
                // Texts are checked on a sample. As 97 is not a multiple of 7, the sample runs
                // through all weekdays.
                if (days % 97 == 0) {
                    const std::string text = DateTimeExtend::ToStringDate(t);
                    ASSERT_TRUE(DateTimeExtend::SameReading(DateTimeExtend::ParseDate(clock.LocalDate(), text), t))
                        << text;
                }
                seconds += DateTimeExtend::SecondsPerDay;
                ++days;
            }
        }
    }
    // 9999 * 365 = 3649635, plus 2424 leap days (2499 - 99 + 24), makes 3652059.
    EXPECT_EQ(days, 3652059);
}

TEST_F(DateTimeExtendTest, earliest_and_latest_readings) {
    EXPECT_TRUE(DateTimeExtend::SameReading(DateTimeExtend::MinValue, Make(1, 1, 1)));
    EXPECT_TRUE(DateTimeExtend::SameReading(DateTimeExtend::MaxValue, Make(9999, 12, 31, 23, 59, 59, 999)));
    // The weekday and day of year are compared separately, so the two constants must carry correct
    // derived fields too.
    EXPECT_EQ(DateTimeExtend::MinValue.dayOfWeek, Make(1, 1, 1).dayOfWeek);
    EXPECT_EQ(DateTimeExtend::MaxValue.dayOfWeek, Make(9999, 12, 31).dayOfWeek);
    EXPECT_EQ(DateTimeExtend::MaxValue.dayOfYear, Make(9999, 12, 31).dayOfYear);
    // As fallbacks of an unreadable text they come back whole, and order with real dates.
    const pk::DateTime start = DateTimeExtend::ParseDataNone(DateTimeExtend::MaxValue, "2024.13.1");
    const pk::DateTime end = DateTimeExtend::ParseDataNone(DateTimeExtend::MinValue, "");
    EXPECT_GT(DateTimeExtend::TotalSeconds(start), DateTimeExtend::TotalSeconds(clock.LocalDate()));
    EXPECT_LT(DateTimeExtend::TotalSeconds(end), DateTimeExtend::TotalSeconds(clock.LocalDate()));
    EXPECT_EQ(Text(start), "99991231235959");
    EXPECT_EQ(Text(end), "00010101000000");
}

TEST_F(DateTimeExtendTest, readings_stop_at_the_edges_of_the_range) {
    // Local time two hours ahead would carry the last UTC moment into year 10000.
    EXPECT_EQ(Text(DateTimeExtend::ParseFull(DateTimeExtend::ZeroLocal, "99991231235959", false)), "99991231235959");
    // At the lower edge the two hours lead into the range, so the shift is applied in full.
    EXPECT_EQ(Text(DateTimeExtend::ParseFull(DateTimeExtend::ZeroLocal, "00010101000000", false)), "00010101020000");
    EXPECT_EQ(Text(DateTimeExtend::TimeStampToDateTimeUTC(INT64_MAX)), "99991231235959");
    EXPECT_EQ(Text(DateTimeExtend::TimeStampToDateTimeUTC(INT64_MIN)), "00010101000000");
    // Adding an offset to INT64_MAX would overflow, so the limit has to take effect before the
    // shift.
    EXPECT_EQ(Text(DateTimeExtend::TimeStampToDateTime(INT64_MAX)), "99991231235959");
}

// The system clock under a named zone, set for the test and restored after.
class DateTimeZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string because a later setenv may invalidate the pointer. The optional
        // tells an unset TZ from an empty one, so TearDown can unset it again.
        if (const char* tz = std::getenv("TZ")) _saved = tz;
        pk::Clock::SetCurrent(nullptr);
    }
    void TearDown() override {
        if (_saved) setenv("TZ", _saved->c_str(), 1);
        else unsetenv("TZ");
        // Makes the C library read TZ again. Without it the zone of the last case could stay in
        // force.
        tzset();
    }
    static void Zone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    std::optional<std::string> _saved;
};

TEST_F(DateTimeZoneTest, utc_readings_take_the_offset_in_force_on_their_date) {
    struct Case {
        const char* tz;
        const char* utc;
        const char* local;
    };
    // Berlin changes at 01:00 UTC on 31 March 2024, so one second takes local time from 01:59:59
    // to 03:00:00. New York is four hours behind in summer and five in winter. In the last case
    // that shift would lead before year 1, so the result stays at the first moment.
    const Case cases[] = {
        {"Europe/Berlin", "20240715120000", "20240715140000"},     // summer time
        {"Europe/Berlin", "20241215120000", "20241215130000"},     // winter time
        {"Europe/Berlin", "20240331005959", "20240331015959"},     // the second before the change
        {"Europe/Berlin", "20240331010000", "20240331030000"},     // the change itself
        {"Europe/Berlin", "19800715120000", "19800715140000"},     // the first summer time of 1980
        {"Europe/Berlin", "19790715120000", "19790715130000"},     // none in 1979
        {"America/New_York", "20240715120000", "20240715080000"},
        {"America/New_York", "20241215120000", "20241215070000"},
        {"America/New_York", "20240101030000", "20231231220000"},  // back across the year
        {"America/New_York", "25000715120000", "25000715080000"},  // beyond the zone table: its rule
        {"America/New_York", "99991231235959", "99991231185959"},
        {"America/New_York", "00010101000000", "00010101000000"},  // stops at the first moment
    };
    for (const Case& c : cases) {
        Zone(c.tz);
        const pk::DateTime utc = DateTimeExtend::ParseFull(DateTimeExtend::ZeroUTC, c.utc);
        // The count uses the reading as written, so ms is the UTC stamp whatever zone is set.
        const std::int64_t ms = DateTimeExtend::TotalMilliseconds(utc);
        // Text marked as UTC and the matching time stamp take different entry points and must
        // agree on the local time. The UTC conversion after them must ignore the zone.
        EXPECT_EQ(Text(DateTimeExtend::ParseFull(DateTimeExtend::ZeroLocal, c.utc, false)), c.local)
            << c.tz << " " << c.utc;
        EXPECT_EQ(Text(DateTimeExtend::TimeStampToDateTime(ms)), c.local) << c.tz << " " << c.utc;
        EXPECT_EQ(Text(DateTimeExtend::TimeStampToDateTimeUTC(ms)), c.utc) << c.tz;
    }
}

} // namespace
