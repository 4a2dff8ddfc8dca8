#include "game/core/data/PrefCodec.h"

#include "platform/engine/Log.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace Tolvane::DataCenter::Utility::PrefCodec {

std::string FormatInt64(std::int64_t value) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::int64_t ParseInt64(std::string_view text) {
    std::int64_t v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size()) return 0;
    return v;
}

std::string FormatDouble(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";

    // Shortest round-trip digits, then laid out as the general format does:
    // scientific when the decimal point would sit beyond max(digits, 15)
    // places or more than three zeros after it.
    char buf[40];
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
    if (scale > maxDigits || scale < -3) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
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

double ParseDouble(std::string_view text) {
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size()) return 0;
    return v;
}

void LogUndecodable(std::string_view key, const char* what) {
    pk::Log::Error("preference store: \"" + std::string(key) + "\" does not hold a readable value (" + what +
                   "); the field keeps its value");
}

} // namespace Tolvane::DataCenter::Utility::PrefCodec
