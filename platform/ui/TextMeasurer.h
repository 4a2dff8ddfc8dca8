#pragma once

#include <string>
#include <string_view>

namespace pk {

struct FontMetrics {
    float ascent = 0;      // from a line's top to its baseline
    float lineHeight = 0;  // from one line's top to the next one's
};

// How big text is, in pixels at a pixel size; fonts are files as the font
// table resolves them. Layout asks through TextMeasurer::Current(), so tests
// and headless runs measure with a deterministic stand-in and the program
// with the real fonts.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual FontMetrics Metrics(const std::string& fontFile, float pixelSize) = 0;
    // Advance of a UTF-8 text on one line.
    virtual float Width(const std::string& fontFile, float pixelSize, std::string_view text) = 0;

    // The measurer in use: a FixedWidthMeasurer unless replaced.
    static TextMeasurer& Current();
    static void SetCurrent(TextMeasurer* measurer);  // nullptr restores the stand-in
};

// Every character (a UTF-8 code point, spaces too) is half the pixel size
// wide; a line is the pixel size high, with the baseline at 0.8 of it. Bold
// is as wide as regular.
class FixedWidthMeasurer final : public TextMeasurer {
public:
    FontMetrics Metrics(const std::string& fontFile, float pixelSize) override;
    float Width(const std::string& fontFile, float pixelSize, std::string_view text) override;
};

// Decoding UTF-8 for layout; a malformed byte counts as one character (U+FFFD).
std::size_t Utf8Next(std::string_view text, std::size_t at, char32_t& codePoint);
std::size_t Utf8Length(std::string_view text);

} // namespace pk
