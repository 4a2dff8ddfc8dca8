/*
 * Compares the colours ColorExtend::ToColor reads from hex texts and colour names, in any letter
 * case, with the expected channel values.
 */
#include "game/core/util/ColorExtend.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorExtendTest, html_colour_texts) {
    struct Case {
        const char* text;
        pk::Color color;
    };
    // Hex pairs are divided by 255. Short forms double each digit, so A becomes AA, or 170.
    // Without alpha digits, alpha is 1.
    const Case cases[] = {
        {"#FF0000", {1, 0, 0, 1}},
        {"#00ff0080", {0, 1, 0, 128 / 255.0f}},
        {"#F0A", {1, 0, 170 / 255.0f, 1}},
        {"#F0A8", {1, 0, 170 / 255.0f, 136 / 255.0f}},
        {"red", {1, 0, 0, 1}},
        {"Orange", {1, 165 / 255.0f, 0, 1}},
        {"GREY", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"darkblue", {0, 0, 160 / 255.0f, 1}},
        // Unreadable texts give white.
        {"", pk::Color::White()},
        {"FF0000", pk::Color::White()},
        {"#FF00", {1, 1, 0, 0}},  // four digits: RGBA
        {"#FF000", pk::Color::White()},
        {"#GG0000", pk::Color::White()},
        {"rosybrown", pk::Color::White()},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorExtend::ToColor(c.text), c.color) << c.text;
}

} // namespace
