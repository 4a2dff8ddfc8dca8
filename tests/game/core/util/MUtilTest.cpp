/*
 * Checks the general helpers: timer texts, text building with MString, network state, name length
 * limits, colours, time stamps and values held in std::any. Most tests are tables of inputs with
 * the exact expected result. Two pieces of state outlive a call: the one text builder behind
 * MString, which has to be converted before the next Join, and the network probe, which a test has
 * to take away again.
 */
#include "game/core/util/DateTimeExtend.h"
#include "game/core/util/MString.h"
#include "game/core/util/MUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using MUtil::Helper;

TEST(MUtilHelperTest, timer_texts) {
    struct Case {
        std::string text, expected;
    };
    // The flag of FormatTimerH drops the hours while they are zero; without it they are shown and
    // may grow past two digits, as 360000 / 3600 = 100 does. FormatTimerD changes form at a full
    // day: -90000 seconds is one day of 86400 and one hour of 3600, with the sign in front.
    // FormatTimeHHMMOrMMSS changes units at an hour, so 3660 reads as one hour and one minute.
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

// The specialization has to stand before the first use of Prop as text or from text, because the
// compiler needs it when it instantiates those templates.
template <>
struct EnumNames<Prop> {
    // The values 0 and 10 are not consecutive, so each name is paired with its value and not found
    // by position.
    static constexpr std::array<std::pair<Prop, std::string_view>, 2> entries{
        {{Prop::Money, "Money"}, {Prop::Hammer, "Hammer"}}};
};

TEST(MStringTest, appends_values_as_text) {
    EXPECT_EQ(std::string(MString::Join("Level") + 5), "Level5");
    EXPECT_EQ(std::string(MString::Join("Update.", Prop::Hammer)), "Update.Hammer");
    // An int8_t is written as a number although it is a character type in C++, while a char is
    // written as the character itself; true becomes "True".
    EXPECT_EQ(std::string(MString::I() + std::int8_t{-3} + ':' + 1.5f + true + std::string("/x")), "-3:1.5True/x");
    EXPECT_EQ(std::string(MString::Join(std::int16_t{7}, "s")), "7s");
}

TEST(MStringTest, numbers_are_plain_decimal_with_their_own_shortest_digits) {
    struct Case {
        std::string text, expected;
    };
    // The entries of a braced list are evaluated in order, and each text is copied into its
    // std::string before the next Join starts, so sharing one builder does no harm here. Large and
    // small doubles switch to an exponent of at least two digits.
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

TEST(MStringTest, join_on_a_value_starts_the_shared_text) {
    EXPECT_EQ(std::string(MStringExtend::Join("Level")), "Level");
    EXPECT_EQ(std::string(MStringExtend::Join("Level", 7) + "/"), "Level7/");
    // The values are joined as texts and not added: "3" followed by "0.5".
    EXPECT_EQ(std::string(MStringExtend::Join(3, 0.5f)), "30.5");
}

TEST(MStringTest, a_second_join_before_converting_loses_the_first_text) {
    // The reference names the shared builder and not a text of its own, so the second Join
    // replaces what it shows. After ToString the builder is empty again.
    MString& first = MString::Join("first");
    MString::Join("second");
    EXPECT_EQ(first.ToString(), "second");
    EXPECT_EQ(MString::Builder(), "");
}

TEST(MUtilHelperTest, network_is_reachable_through_an_addressed_interface_other_than_loopback) {
    using MUtil::NetworkInterface;
    const NetworkInterface lo{.name = "lo", .up = true, .running = true, .loopback = true, .hasAddress = true};
    const NetworkInterface wifi{.name = "wlan0", .up = true, .running = true, .hasAddress = true};
    // Each copy lacks exactly one of the conditions, so each one is shown to be needed on its own.
    NetworkInterface down = wifi, noCarrier = wifi, noAddress = wifi;
    down.up = false;
    noCarrier.running = false;
    noAddress.hasAddress = false;
    struct Case {
        const char* name;
        std::vector<NetworkInterface> interfaces;
        bool reachable;
    };
    const Case cases[] = {
        {"nothing", {}, false},
        {"loopback only", {lo}, false},
        {"loopback and wifi", {lo, wifi}, true},
        {"wifi down", {lo, down}, false},
        {"cable out", {lo, noCarrier}, false},
        {"no address yet", {lo, noAddress}, false},
        {"one of several", {down, noAddress, wifi}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(Helper::AnyReachable(c.interfaces), c.reachable) << c.name;

    // The machine's own list always names its interfaces, loopback among them.
    const std::vector<NetworkInterface> here = Helper::ListInterfaces();
    EXPECT_TRUE(std::ranges::any_of(here, [](const NetworkInterface& i) { return i.loopback; }));
    EXPECT_EQ(Helper::IsNetworkReachability(), Helper::AnyReachable(here));
}

TEST(MUtilHelperTest, a_probe_stands_in_for_the_network) {
    for (const bool online : {false, true}) {
        Helper::SetNetworkProbe([online] { return online; });
        EXPECT_EQ(Helper::IsNetworkReachability(), online);
    }
    // The probe is shared by the whole program; an empty one brings back the real look at the
    // interfaces, which later tests depend on.
    Helper::SetNetworkProbe({});
    EXPECT_EQ(Helper::IsNetworkReachability(), Helper::AnyReachable(Helper::ListInterfaces()));
}

TEST(MUtilHelperTest, limit_length_counts_utf8_bytes_per_utf16_unit) {
    struct Case {
        std::string text;
        int bytes;
        std::string expected;
    };
    // The text is trimmed first, then whole characters are taken while they fit. In "a", emoji,
    // "b" the costs are 1, 6 and 1: a limit of 6 leaves room for "a" only, and 7 admits the emoji.
    // The literal is split before "b" because the hex escape would otherwise take it in as another
    // digit.
    const Case cases[] = {
        {"  hello  ", 3, "hel"},
        {"hello", 5, "hello"},
        {"hello", 0, ""},
        {"\xC3\xA9t\xC3\xA9", 3, "\xC3\xA9t"},                 // two bytes each for the accents
        {"\xC3\xA9t\xC3\xA9", 4, "\xC3\xA9t"},                 // never half a character
        {"\xE4\xB8\xAD\xE6\x96\x87", 5, "\xE4\xB8\xAD"},       // three bytes each
        {"a\xF0\x9F\x98\x80" "b", 6, "a"},                     // an emoji is two units: 3 + 3
        {"a\xF0\x9F\x98\x80" "b", 7, "a\xF0\x9F\x98\x80"},
        {" \t ", 10, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Helper::LimitLength(c.text, c.bytes), c.expected) << c.text << " " << c.bytes;
}

TEST(MUtilHelperTest, colours_from_hex_texts) {
    // The '#' and the letter case do not matter, and a missing alpha means opaque. The alpha 33 is
    // 51 / 255 = 0.2.
    EXPECT_EQ(Helper::ColorFromHex("#FF8000"), (pk::Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(Helper::ColorFromHex("ff800033"), (pk::Color{1, 128 / 255.0f, 0, 0.2f}));
    EXPECT_EQ(Helper::ColorFromHex(""), pk::Color::Black());
    // Only 6 or 8 hex digits count as a colour; a lone "#" is an error although the empty text
    // gives black.
    for (const char* bad : {"#FFF", "FF80001", "#GG0000", "#"})
        EXPECT_THROW(Helper::ColorFromHex(bad), std::invalid_argument) << bad;
}

TEST(MUtilHelperTest, time_stamps_and_bit_conversion) {
    const pk::DateTime t = DateTimeExtend::Make(2024, 6, 1, 12, 0, 0, 250);
    // The reading is taken as UTC and counted in milliseconds from 1970, so the 250 ms appear as
    // the last digits and the year 1 gives a negative stamp.
    EXPECT_EQ(Helper::DateTimeToTimeStamp(t), 1717243200250);
    EXPECT_TRUE(DateTimeExtend::SameReading(Helper::TimeStampToDateTime(1717243200250), t));
    EXPECT_EQ(Helper::DateTimeToTimeStamp(DateTimeExtend::Make(1, 1, 1)), -62135596800000);

    // The first byte is the lowest: 'A' is 0x41 at the right end and 'H' is 0x48 at the left. Only
    // eight bytes are read, so "IJ" has no effect, and fewer than eight throw.
    EXPECT_EQ(Helper::BitConvert("ABCDEFGHIJ"), 0x4847464544434241);
    EXPECT_EQ(Helper::BitConvert("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"), -1);
    EXPECT_THROW(Helper::BitConvert("ABCDEFG"), std::invalid_argument);
}

namespace mutil_test {
// The namespace has a name because it is part of the text that MUtil::Name is expected to return.
// There is no default constructor, so CreateObject has to pass its arguments on.
struct Box {
    Box(int w, std::string l) : width(w), label(std::move(l)) {}
    int width;
    std::string label;
};
} // namespace mutil_test

TEST(MUtilHelperTest, objects_enum_values_and_type_names) {
    const auto box = Helper::CreateObject<mutil_test::Box>(3, "crate");
    EXPECT_EQ(box->width, 3);
    EXPECT_EQ(box->label, "crate");
    EXPECT_EQ(Helper::StringToEnum<Prop>("Hammer"), Prop::Hammer);
    // Names are matched with their exact letter case.
    EXPECT_THROW(Helper::StringToEnum<Prop>("hammer"), std::invalid_argument);
    EXPECT_EQ(MUtil::Name<mutil_test::Box>(".Load"), "mutil_test::Box.Load");
}

TEST(MUtilObjectTest, typed_values_or_their_empty_value) {
    EXPECT_FALSE(MUtil::Object::AsBool(std::any{}));
    EXPECT_TRUE(MUtil::Object::AsBool(std::any{true}));
    // A value of the wrong type throws for AsBool and AsString, while AsInt answers 0 for it, just
    // as for an empty one.
    EXPECT_THROW(MUtil::Object::AsBool(std::any{1}), std::bad_any_cast);

    EXPECT_EQ(MUtil::Object::AsString(std::any{}), "");
    EXPECT_EQ(MUtil::Object::AsString(std::any{std::string("level")}), "level");
    // A literal is stored in std::any as const char*, a different type from std::string, so both
    // have to be recognised.
    EXPECT_EQ(MUtil::Object::AsString(std::any{"chest"}), "chest");
    EXPECT_THROW(MUtil::Object::AsString(std::any{3}), std::bad_any_cast);

    EXPECT_EQ(MUtil::Object::AsInt(std::any{}), 0);
    EXPECT_EQ(MUtil::Object::AsInt(std::any{-42}), -42);
    EXPECT_EQ(MUtil::Object::AsInt(std::any{std::string("7")}), 0);
    EXPECT_EQ(MUtil::Object::AsInt(std::any{7L}), 0);  // a 64-bit integer is another type
}
