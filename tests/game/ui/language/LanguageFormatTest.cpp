/*
 * Checks the placeholder formatter with a table of format, values and expected text, then checks
 * how numbers and booleans are turned into text. The table's rule is that anything which is not
 * exactly a number in braces with a matching value stays as written.
 */
#include "game/ui/language/LanguageFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LanguageFormatTest, fills_numbered_placeholders_and_leaves_everything_else) {
    struct Case {
        const char* format;
        std::vector<std::string> params;
        const char* expected;
    };
    // For "{{{0}}}" with "a", the first two braces give one brace, {0} gives a, and the last two
    // give one brace: "{a}". Leading zeros do not count, so {007} picks the eighth value.
    const Case cases[] = {
        {"Level {0}", {"12"}, "Level 12"},
        {"{1} of {0}", {"5", "3"}, "3 of 5"},
        {"{0}-{0}-{0}", {"x"}, "x-x-x"},                          // repeated
        {"{0} and {1}", {"a"}, "a and {1}"},                      // out of range
        {"{2}", {}, "{2}"},
        {"{name} {0}", {"a"}, "{name} a"},                        // not a number
        {"{0:N2} {0,5} { 0 }", {"a"}, "{0:N2} {0,5} { 0 }"},      // no format parts
        {"{", {"a"}, "{"},                                        // lone braces
        {"}{", {"a"}, "}{"},
        {"{0", {"a"}, "{0"},
        {"{}", {"a"}, "{}"},
        {"{{0}} is {0}", {"a"}, "{0} is a"},                      // doubled braces are one brace
        {"{{{0}}}", {"a"}, "{a}"},
        {"%s %d %n {0}", {"a"}, "%s %d %n a"},                    // nothing of printf
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
        {"{007}", {"0", "1", "2", "3", "4", "5", "6", "seven"}, "seven"},
        {"{99999999999999999999}", {"a"}, "{99999999999999999999}"},  // no overflow
        {"{0}", {"{1}"}, "{1}"},                                  // values are not formatted again
        {"", {"a"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(LanguageFormat::Format(c.format, c.params), c.expected);
    }
}

TEST(LanguageFormatTest, values_are_written_culture_free) {
    // The boolean is written with a capital T, and -1.5 keeps its point whatever the locale.
    EXPECT_EQ(LanguageFormat::FormatWith("{0} {1} {2} {3} {4}", 42, -1.5, true, "text", std::string("s")),
              "42 -1.5 True text s");
}

TEST(LanguageFormatTest, numbers_are_plain_decimal_texts) {
    // 100000.0 must get neither an exponent nor a trailing ".0". The float has to be written at
    // its own precision, since 0.1f widened to double would read 0.10000000149011612.
    EXPECT_EQ(LanguageFormat::FormatWith("{0} {1} {2}", 100000.0, 0.0001, 0.1f), "100000 0.0001 0.1");
}

} // namespace
