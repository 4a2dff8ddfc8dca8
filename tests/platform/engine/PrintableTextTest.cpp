/*
 * Runs PrintableText over a table of inputs and length limits and compares the escaped text.
 */
#include "platform/engine/PrintableText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PrintableTextTest, bytes_a_terminal_would_act_on_are_escaped) {
    const struct {
        std::string in;
        // Counts input bytes, not output characters: with a limit of 2, three control bytes give
        // two four-character escapes and then the dots.
        std::size_t max;
        std::string out;
    } cases[] = {
        {"fly", 64, "fly"},
        {"", 64, ""},
        {std::string("a\0b", 3), 64, "a\\x00b"},
        {"\x1b[2J\r\n\t", 64, "\\x1b[2J\\x0d\\x0a\\x09"},
        {"\x7f\x80\xff", 64, "\\x7f\\x80\\xff"},
        {"t\xc3\xa9", 64, "t\\xc3\\xa9"},
        {"a\\x41", 64, "a\\\\x41"},  // a backslash in the input cannot pass for an escape
        {"abcdef", 4, "abcd..."},
        {"abcd", 4, "abcd"},
        {"\x01\x02\x03", 2, "\\x01\\x02..."},
    };
    for (const auto& c : cases) EXPECT_EQ(pk::PrintableText(c.in, c.max), c.out) << c.out;
}

} // namespace
