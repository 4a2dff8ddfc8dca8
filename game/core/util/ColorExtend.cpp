/*
 * Turns a colour text into a colour. ToColor reads digits after a leading '#' and otherwise
 * searches the name table; both ways end in Channel, which scales 0 to 255 down to 0 to 1. A
 * failed read also comes out white, so callers cannot tell it from a text that means white.
 */
#include "game/core/util/ColorExtend.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace ColorExtend {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only a is folded to lower case, so b must be lower case already, as the entries of kNames are.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (c != b[i]) return false;
    }
    return true;
}

// The names the HTML colour texts know, as 0xRRGGBB.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 22> kNames{{
    {"red", 0xFF0000},     {"cyan", 0x00FFFF},    {"blue", 0x0000FF},   {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00}, {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF}, {"white", 0xFFFFFF},   {"silver", 0xC0C0C0}, {"grey", 0x808080},
    {"black", 0x000000},   {"orange", 0xFFA500},  {"brown", 0xA52A2A},  {"maroon", 0x800000},
    {"green", 0x008000},   {"olive", 0x808000},   {"navy", 0x000080},   {"teal", 0x008080},
    {"aqua", 0x00FFFF},    {"magenta", 0xFF00FF},
}};

float Channel(int value) { return static_cast<float>(value) / 255.0f; }

std::optional<pk::Color> FromDigits(std::string_view digits) {
    const std::size_t n = digits.size();
    // The length alone picks the form, so this test also keeps the channel count at 3 or 4, within
    // the array below.
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const bool shortForm = n <= 4;
    const std::size_t channels = shortForm ? n : n / 2;
    // Alpha starts at 255, so the forms with 3 and 6 digits come out opaque.
    int values[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < channels; ++i) {
        if (shortForm) {
            const int d = HexDigit(digits[i]);
            if (d < 0) return std::nullopt;
            values[i] = d * 17;  // "F" is "FF"
        } else {
            const int high = HexDigit(digits[2 * i]), low = HexDigit(digits[2 * i + 1]);
            if (high < 0 || low < 0) return std::nullopt;
            values[i] = high * 16 + low;
        }
    }
    return pk::Color{Channel(values[0]), Channel(values[1]), Channel(values[2]), Channel(values[3])};
}

} // namespace

pk::Color ToColor(std::string_view str) {
    // A lone "#" leaves no digits, which FromDigits refuses by length, so it gives white too.
    if (!str.empty() && str.front() == '#') return FromDigits(str.substr(1)).value_or(pk::Color::White());
    // The shifts take the bytes from the top down: orange, 0xFFA500, gives 255, 165 and 0.
    for (const auto& [name, rgb] : kNames)
        if (SameLetters(str, name))
            return {Channel(static_cast<int>(rgb >> 16)), Channel(static_cast<int>((rgb >> 8) & 0xFF)),
                    Channel(static_cast<int>(rgb & 0xFF)), 1};
    return pk::Color::White();
}

} // namespace ColorExtend
