/*
 * Escapes at most maxBytes input bytes one by one; each can grow to four characters, so 64 bytes
 * may give 256 plus the dots.
 */
#include "platform/engine/PrintableText.h"

namespace pk {

std::string PrintableText(std::string_view text, std::size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    const std::string_view shown = text.substr(0, maxBytes);
    std::string out;
    out.reserve(shown.size() + 3);
    for (const char c : shown) {
        // Plain char may be signed; unsigned keeps byte >> 4 within 0 to 15 for kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    if (text.size() > shown.size()) out += "...";
    return out;
}

} // namespace pk
