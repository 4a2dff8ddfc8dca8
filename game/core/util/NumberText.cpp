/*
 * Turns floating-point numbers into text, plain for moderate sizes and with an exponent for very
 * large or small ones. Layout takes the shortest digits that read back to the same value,
 * separates them from the exponent, and places the point itself.
 */
#include "game/core/util/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace NumberText {
namespace {

template <class F>
std::string Layout(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";

    // Shortest round-trip digits, then laid out by where the point falls.
    char buf[40];
    // 1234.5 comes out as "1.2345e+03": digits "12345", exponent 3, so scale 4 puts the point
    // after the fourth digit.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    const bool negative = s.front() == '-';
    if (negative) s.remove_prefix(1);
    const auto e = s.find('e');
    std::string digits;
    for (char c : s.substr(0, e))
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::atoi(std::string(s.substr(e + 1)).c_str());
    const int scale = exponent + 1;
    const int maxDigits = std::max(static_cast<int>(digits.size()), 15);

    std::string out = negative ? "-" : "";
    // 0.0001 has scale -3 and stays plain, while 0.00001 has scale -4 and becomes "1E-05". 1e14 is
    // still written in full; 1e15 has scale 16 and becomes "1E+15".
    if (scale > maxDigits || scale < -3) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        // Pads the exponent to at least two digits.
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (scale <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-scale), '0');
        out += digits;
    } else if (static_cast<int>(digits.size()) <= scale) {
        out += digits;
        out.append(static_cast<std::size_t>(scale) - digits.size(), '0');
    } else {
        out.append(digits, 0, static_cast<std::size_t>(scale));
        out += '.';
        out.append(digits, static_cast<std::size_t>(scale), std::string::npos);
    }
    return out;
}

} // namespace

std::string Format(double value) { return Layout(value); }
// Kept apart from double because the shortest digits depend on the type: 0.1f gives "0.1", but
// widened to double it would show the extra digits of its rounding.
std::string Format(float value) { return Layout(value); }

} // namespace NumberText
