/*
 * Measures text at whole pixel sizes through the font cache. Each call rounds the size, measures,
 * and scales the result back to the size asked for. Without a font the fallback answers.
 */
#include "platform/ui/sdl/TtfTextMeasurer.h"

#include "platform/ui/sdl/TtfFontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace pk {
namespace {
// The cache refuses sizes below 1.
int WholeSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }
} // namespace

FontMetrics TtfTextMeasurer::Metrics(const std::string& fontFile, float pixelSize) {
    const int whole = WholeSize(pixelSize);
    TTF_Font* font = _fonts.Get(fontFile, whole);
    if (font == nullptr) return _fallback.Metrics(fontFile, pixelSize);
    const float scale = pixelSize / static_cast<float>(whole);
    return {static_cast<float>(TTF_FontAscent(font)) * scale, static_cast<float>(TTF_FontLineSkip(font)) * scale};
}

float TtfTextMeasurer::Width(const std::string& fontFile, float pixelSize, std::string_view text) {
    const int whole = WholeSize(pixelSize);
    TTF_Font* font = _fonts.Get(fontFile, whole);
    if (font == nullptr) return _fallback.Width(fontFile, pixelSize, text);
    // SDL_ttf needs a terminated string, which a view does not promise.
    _scratch.assign(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, _scratch.c_str(), &w, &h) != 0) return _fallback.Width(fontFile, pixelSize, text);
    // Size 12.4 is measured at 12, so 60 pixels become 62.
    return static_cast<float>(w) * pixelSize / static_cast<float>(whole);
}

} // namespace pk
