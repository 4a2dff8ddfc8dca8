#include "game/core/util/ArrayExtend.h"
#include "game/core/util/StringExtend.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

using StringExtend::IntTable;

TEST(ListTextTest, reads_reward_lists_into_rows_of_item_and_count) {
    struct Case {
        std::optional<std::string> text;
        IntTable rows;
    };
    const Case cases[] = {
        {"0,100|10,2", {{0, 100}, {10, 2}}},
        {"1,2,3", {{1, 2}}},                   // extra numbers are ignored
        {"3,-5", {{3, -5}}},                   // a negative count stays negative
        {" 4 , +7 |5,\t8", {{4, 7}, {5, 8}}},  // white space and a plus sign
        {"", {}},
        {std::nullopt, {}},
    };
    for (const auto& c : cases) {
        // The view points into the string held by the case, which outlives the call.
        const std::optional<std::string_view> text = c.text ? std::optional<std::string_view>(*c.text) : std::nullopt;
        EXPECT_EQ(StringExtend::ToInt(text), c.rows) << c.text.value_or("(missing)");
    }
}

TEST(ListTextTest, bad_reward_list_is_a_configuration_error) {
    // A trailing or doubled separator leaves an empty part, which is an error and not skipped.
    // White space is accepted around a number but not inside it, and a number too large for int is
    // refused.
    for (const char* text : {"5", "1,x", "1,2|", "1,2||3,4", "1,,2", "1,2.5", "1,99999999999", "1, 2 3", "+-1,2", ","}) {
        EXPECT_THROW(StringExtend::ToInt(std::optional<std::string_view>(text)), ListTextError) << text;
    }
    try {
        StringExtend::ToInt(std::optional<std::string_view>("0,100|7"));
        FAIL();
    } catch (const ListTextError& e) {
        EXPECT_NE(std::string(e.what()).find("0,100|7"), std::string::npos) << e.what();
    }
}

TEST(ListTextTest, reads_one_separator_lists) {
    EXPECT_EQ(StringExtend::ToInt("1|2|3", '|'), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(StringExtend::ToInt(" 7 ", ','), (std::vector<int>{7}));
    EXPECT_EQ(StringExtend::ToInt("1.2.30", '.'), (std::vector<int>{1, 2, 30}));
    EXPECT_EQ(StringExtend::ToInt("-2147483648", ','), (std::vector<int>{-2147483648}));
    // Unlike a table, a flat list must not be empty. The separator is ',' here, so "1||2" fails as
    // one malformed number, and 2147483648 is one past the largest int.
    for (const char* text : {"", "1||2", "1,", "2147483648", "a"})
        EXPECT_THROW(StringExtend::ToInt(text, ','), ListTextError) << text;
}

TEST(ListTextTest, table_of_texts_keeps_its_columns) {
    // The 2 is both a limit and a minimum: the third column "c" is dropped, and a row with a
    // single column throws.
    EXPECT_EQ(StringExtend::ToStr(std::optional<std::string_view>("a,b,c|d,e"), 2),
              (StringExtend::StrTable{{"a", "b"}, {"d", "e"}}));
    EXPECT_THROW(StringExtend::ToStr(std::optional<std::string_view>("a"), 2), ListTextError);
}

TEST(ListTextTest, writing_a_table_reads_back_the_same) {
    const IntTable table{{0, 100}, {10, 2}, {3, -5}};
    const std::string text = ArrayExtend::ToStr(table);
    EXPECT_EQ(text, "0,100|10,2|3,-5");
    EXPECT_EQ(StringExtend::ToInt(std::optional<std::string_view>(text)), table);
    EXPECT_EQ(ArrayExtend::ToStr(IntTable{}), "");
}

TEST(ListTextTest, append_reuses_one_builder) {
    EXPECT_EQ(StringExtend::Append("Level", "12"), "Level12");
    // The reference stays tied to the builder, so a caller must copy the text before the next
    // Append.
    const std::string& shared = StringExtend::Append("a", "");
    StringExtend::Append("b", "c");
    EXPECT_EQ(shared, "bc");  // the same builder, cleared for every use
}

// Texts from outside (a store's transaction id) are checked before the JSON
// writer meets them: it refuses exactly what is not well-formed UTF-8.
TEST(ListTextTest, utf8_is_told_from_raw_bytes_as_the_json_writer_tells_it) {
    struct Case {
        const char* name;
        std::string text;
        bool utf8;
    };
    const Case cases[] = {
        {"empty", "", true},
        {"ascii", "GPA.3312-7741-0042", true},
        {"two bytes", "caf\xC3\xA9", true},
        {"three bytes", "\xE2\x82\xAC", true},
        {"four bytes", "\xF0\x9F\x98\x80", true},
        {"the last code point", "\xF4\x8F\xBF\xBF", true},
        {"a NUL inside", std::string("a\0b", 3), true},
        {"a stray continuation byte", "\x80", false},
        {"a byte no sequence starts with", "id\xFF", false},
        {"an overlong slash", "\xC0\xAF", false},
        {"an overlong three-byte form", "\xE0\x80\xAF", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"past the last code point", "\xF4\x90\x80\x80", false},
        {"a five-byte lead", "\xF8\x88\x80\x80\x80", false},
        {"cut short", "\xE2\x82", false},
        {"a sequence broken by ascii", "a\xC3(", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StringExtend::IsUtf8(c.text), c.utf8);
        bool writes = true;
        try {
            (void)nlohmann::json(c.text).dump();
        } catch (const nlohmann::json::exception&) {
            writes = false;
        }
        EXPECT_EQ(writes, c.utf8) << "the JSON writer agrees";
    }
}
