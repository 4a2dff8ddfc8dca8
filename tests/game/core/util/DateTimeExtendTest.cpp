#include "game/core/util/DateTimeExtend.h"

#include "platform/engine/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using DateTimeExtend::Make;

std::string Text(const pk::DateTime& t) { return DateTimeExtend::ToStringFull(t); }

class DateTimeExtendTest : public ::testing::Test {
protected:
    // 2024-06-01 12:00:00 UTC, local time two hours ahead.
    pk::ManualClock clock{pk::WallClock::time_point(std::chrono::seconds(1717243200)), 7200};
    void SetUp() override { pk::Clock::SetCurrent(&clock); }
    void TearDown() override { pk::Clock::SetCurrent(nullptr); }
};

TEST_F(DateTimeExtendTest, full_text_round_trips) {
    const pk::DateTime t = Make(2024, 3, 5, 7, 8, 9);
    EXPECT_EQ(Text(t), "20240305070809");
    EXPECT_EQ(DateTimeExtend::ToStringDate(t), "20240305");
    const pk::DateTime back = DateTimeExtend::ParseFull(DateTimeExtend::ZeroLocal, "20240131235959");
    EXPECT_TRUE(DateTimeExtend::SameReading(back, Make(2024, 1, 31, 23, 59, 59)));
    EXPECT_EQ(back.dayOfWeek, 3);  // a Wednesday
    EXPECT_EQ(Text(DateTimeExtend::ParseFull(DateTimeExtend::ZeroLocal, Text(t))), "20240305070809");
}

TEST_F(DateTimeExtendTest, empty_or_unmatched_text_gives_the_fallback) {
    const pk::DateTime now = clock.LocalDate();
    for (const char* text : {"", "2024-01-31", "2024013123595", "202401312359590", "20240230120000",
                             "20241301000000", "20240101240000", "00000101000000", " 20240131235959",
                             "2024013123595x"}) {
        EXPECT_TRUE(DateTimeExtend::SameReading(DateTimeExtend::ParseFull(now, text), now)) << text;
    }
    EXPECT_EQ(Text(DateTimeExtend::ParseFull(now, "20240229000000")), "20240229000000");  // a leap day
}

TEST_F(DateTimeExtendTest, dotted_dates_take_one_or_two_digits) {
    const pk::DateTime fallback = DateTimeExtend::ZeroLocal;
    for (const char* text : {"2024.1.5", "2024.01.05"})
        EXPECT_TRUE(DateTimeExtend::SameReading(DateTimeExtend::ParseDataNone(fallback, text), Make(2024, 1, 5)))
            << text;
    for (const char* text : {"2024.1.123", "2024.1", "24.1.5", "2024..5"})
        EXPECT_TRUE(DateTimeExtend::SameReading(DateTimeExtend::ParseDataNone(fallback, text), fallback)) << text;
    EXPECT_TRUE(DateTimeExtend::SameReading(DateTimeExtend::ParseDate(fallback, "20240105"), Make(2024, 1, 5)));
}

TEST_F(DateTimeExtendTest, utc_text_is_returned_in_local_time) {
    const pk::DateTime t = DateTimeExtend::ParseFull(DateTimeExtend::ZeroLocal, "20240131230000", false);
    EXPECT_EQ(Text(t), "20240201010000");
}

TEST_F(DateTimeExtendTest, total_seconds_count_on_the_readings_own_clock) {
    EXPECT_EQ(DateTimeExtend::TotalSeconds(Make(1970, 1, 2)), 86400);
    EXPECT_EQ(DateTimeExtend::TotalSeconds(DateTimeExtend::ZeroUTC), 0);
    EXPECT_EQ(DateTimeExtend::TotalSeconds(Make(1969, 12, 31, 23, 59, 59, 500)), 0);  // toward zero
    EXPECT_EQ(DateTimeExtend::TotalSeconds(clock.UtcDate()), 1717243200);
    EXPECT_EQ(DateTimeExtend::TotalSeconds(clock.LocalDate()), 1717243200 + 7200);
}

TEST_F(DateTimeExtendTest, time_stamps_follow_the_game_clock) {
    EXPECT_EQ(DateTimeExtend::GetTimeStamp(), 1717243200);
    EXPECT_EQ(Text(DateTimeExtend::TimeStampToDateTimeUTC(1717243200500)), "20240601120000");
    EXPECT_EQ(Text(DateTimeExtend::TimeStampToDateTime(1717243200500)), "20240601140000");
}

} // namespace
