/*
 * Fills numbered placeholders in a single pass from left to right, copying whatever is not one.
 * Inserted values are not scanned again, so braces inside them stay as they are.
 */
#include "game/ui/language/LanguageFormat.h"

namespace {
// More digits than this cannot name a value anyone passes; they stay text
// rather than overflow.
constexpr std::size_t kMaxIndexDigits = 6;
} // namespace

std::string LanguageFormat::Format(std::string_view format, const std::vector<std::string>& params) {
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}" and not the first
        // value.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            std::size_t end = i + 1;
            while (end < format.size() && format[end] >= '0' && format[end] <= '9') ++end;
            const std::size_t digits = end - i - 1;
            if (digits > 0 && digits <= kMaxIndexDigits && end < format.size() && format[end] == '}') {
                std::size_t index = 0;
                std::from_chars(format.data() + i + 1, format.data() + end, index);
                // An index without a value falls through, and its brace is copied like any other
                // character.
                if (index < params.size()) {
                    out += params[index];
                    i = end + 1;
                    continue;
                }
            }
        }
        out += c;
        ++i;
    }
    return out;
}
