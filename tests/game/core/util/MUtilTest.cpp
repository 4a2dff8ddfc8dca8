#include "game/core/util/MString.h"
#include "game/core/util/MUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using MUtil::Helper;

TEST(MUtilHelperTest, timer_texts) {
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {Helper::FormatTimerH(59, true), "00:59"},
        {Helper::FormatTimerH(3661, true), "01:01:01"},
        {Helper::FormatTimerH(59), "00:00:59"},
        {Helper::FormatTimerH(0, true), "00:00"},
        {Helper::FormatTimerH(3599, true), "59:59"},
        {Helper::FormatTimerH(3600, true), "01:00:00"},
        {Helper::FormatTimerH(360000), "100:00:00"},
        {Helper::FormatTimerM(3661), "61:01"},
        {Helper::FormatTimerM(5), "00:05"},
        {Helper::FormatTimerH(-61, true), "-01:01"},
        {Helper::FormatTimerD(86399), "23:59:59"},
        {Helper::FormatTimerD(86400), "1d 0h"},
        {Helper::FormatTimerD(2 * 86400 + 5 * 3600 + 59), "2d 5h"},
        {Helper::FormatTimerD(-90000), "-1d 1h"},
        {Helper::FormatTimeHHMMOrMMSS(3599), "59:59"},
        {Helper::FormatTimeHHMMOrMMSS(3660), "01:01"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

namespace {
enum class Prop { Money = 0, Hammer = 10 };
} // namespace

template <>
struct EnumNames<Prop> {
    static constexpr std::array<std::pair<Prop, std::string_view>, 2> entries{
        {{Prop::Money, "Money"}, {Prop::Hammer, "Hammer"}}};
};

TEST(MStringTest, appends_values_as_text) {
    EXPECT_EQ(std::string(MString::Join("Level") + 5), "Level5");
    EXPECT_EQ(std::string(MString::Join("Update.", Prop::Hammer)), "Update.Hammer");
    EXPECT_EQ(std::string(MString::I() + std::int8_t{-3} + ':' + 1.5f + true + std::string("/x")), "-3:1.5True/x");
    EXPECT_EQ(std::string(MString::Join(std::int16_t{7}, "s")), "7s");
}

TEST(MStringTest, numbers_are_plain_decimal_with_their_own_shortest_digits) {
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {MString::Join(100000.0f), "100000"},
        {MString::Join(0.0001f), "0.0001"},
        {MString::Join(0.1f), "0.1"},  // the float's digits, not 0.100000001490116
        {MString::Join(1234567.0f), "1234567"},
        {MString::Join(1e7f), "10000000"},
        {MString::Join(-0.25f), "-0.25"},
        {MString::Join(100000.0), "100000"},
        {MString::Join(0.0001), "0.0001"},
        {MString::Join(123456789012345.0), "123456789012345"},
        {MString::Join(1e300), "1E+300"},  // beyond the 15 places of the general form
        {MString::Join(0.00001), "1E-05"},
        {MString::Join("x", 2.5f), "x2.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(MStringTest, a_second_join_before_converting_loses_the_first_text) {
    MString& first = MString::Join("first");
    MString::Join("second");
    EXPECT_EQ(first.ToString(), "second");
    EXPECT_EQ(MString::Builder(), "");
}
