/*
 * Holds the measurer that layout asks for text sizes, with a fixed-width one as the fallback, and
 * decodes UTF-8 one character at a time.
 */
#include "platform/ui/TextMeasurer.h"

namespace pk {
namespace {
FixedWidthMeasurer g_standIn;
// Not owned: a measurer passed to SetCurrent must outlive its use here.
TextMeasurer* g_current = &g_standIn;
} // namespace

TextMeasurer& TextMeasurer::Current() { return *g_current; }

void TextMeasurer::SetCurrent(TextMeasurer* measurer) { g_current = measurer != nullptr ? measurer : &g_standIn; }

FontMetrics FixedWidthMeasurer::Metrics(const std::string&, float pixelSize) { return {pixelSize * 0.8f, pixelSize}; }

// Four characters at size 20 are 4 * 20 * 0.5 = 40 wide, whatever the font.
float FixedWidthMeasurer::Width(const std::string&, float pixelSize, std::string_view text) {
    return static_cast<float>(Utf8Length(text)) * pixelSize * 0.5f;
}

// Needs at < text.size(). Returns where the next character starts, at least one byte on, so loops
// over it end.
std::size_t Utf8Next(std::string_view text, std::size_t at, char32_t& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size()) {
        codePoint = 0xFFFD;
        return at + 1;
    }
    // The shift leaves the lead byte's payload bits: 0x1F, 0x0F or 0x07 for two, three or four
    // bytes. C3 A9 becomes 3 << 6 | 0x29 = 0xE9.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            codePoint = 0xFFFD;
            // Only the lead byte is skipped, so the byte that broke the sequence is read again as
            // a possible start.
            return at + 1;
        }
        cp = (cp << 6) | (byte(at + i) & 0x3F);
    }
    codePoint = cp;
    return at + length;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t n = 0;
    char32_t cp;
    for (std::size_t i = 0; i < text.size(); i = Utf8Next(text, i, cp)) ++n;
    return n;
}

} // namespace pk
