/*
 * Turns 64-bit integers and doubles into text and back, since the store has no kind of its own for
 * them, and logs stored text that does not decode.
 */
#include "game/core/data/PrefCodec.h"

#include "game/core/util/NumberText.h"

#include "platform/engine/Log.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace Tolvane::DataCenter::Utility::PrefCodec {

std::string FormatInt64(std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::int64_t ParseInt64(std::string_view text) {
    std::int64_t v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up: "12x" stops at the x and gives 0, as does a number too large
    // for 64 bits.
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size()) return 0;
    return v;
}

std::string FormatDouble(double value) { return NumberText::Format(value); }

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
