/*
 * Converts, compares and parses cells in the form level files use.
 */
#include "game/gameplay/model/Index2.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace Ornix::GamePlay {

Index2 Index2::FromFloats(float x, float y) {
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    return {static_cast<std::int32_t>(std::nearbyint(x)), static_cast<std::int32_t>(std::nearbyint(y))};
}

// Orders by distance from (0, 0), so 0 does not mean the same cell: (3, 4) and (5, 0) both have 25
// and compare as equal.
int Index2::CompareTo(Index2 other) const {
    const auto a = SqrtMagnitude(), b = other.SqrtMagnitude();
    return a < b ? -1 : (a > b ? 1 : 0);
}

std::string Index2::ToString() const {
    std::string text = "(";
    text += std::to_string(X);
    text += ", ";
    text += std::to_string(Y);
    text += ")";
    return text;
}

bool Index2::IsNextTo(Index2 other) const { return std::abs(X - other.X) <= 1 && std::abs(Y - other.Y) <= 1; }

// "3|4|x" gives (3, 4), and so does "3|4|" with its empty third part, while "3|4" has too few
// parts.
Index2 Index2::Parse(std::string_view text) {
    if (text.empty()) return Invalid;
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t bar; (bar = text.find('|', start)) != std::string_view::npos; start = bar + 1)
        parts.push_back(text.substr(start, bar - start));
    parts.push_back(text.substr(start));
    if (parts.size() != 3) return Invalid;
    std::int32_t xy[2];
    for (int i = 0; i < 2; ++i) {
        const auto p = parts[i];
        auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), xy[i]);
        // The end check refuses trailing characters, as in "3a"; a number too large for 32 bits
        // fails through ec.
        if (ec != std::errc{} || end != p.data() + p.size() || p.empty()) return Invalid;
    }
    return {xy[0], xy[1]};
}

} // namespace Ornix::GamePlay
