/*
 * Lays out a label's string and hands it piece by piece to the painter. Painting and size queries
 * go through LayoutWith, which rebuilds only when the text, settings or measurer differ from those
 * its cache was built with. Three caches serve three questions (as shown, unwrapped, untruncated),
 * so asking one does not evict another's result.
 */
#include "platform/ui/Text.h"

#include "platform/engine/Log.h"
#include "platform/ui/FontTable.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UiPainter.h"

#include <cmath>

namespace pk {

void Text::SetFontSize(float size) {
    // Written as a negation so that NaN is refused too.
    if (!(size > 0)) {
        Log::Error("ui: font size must be above 0, not " + std::to_string(size));
        return;
    }
    _settings.fontSize = size;
}

const TextLayout& Text::LayoutWith(const TextSettings& settings, Cache& cache) const {
    TextMeasurer& measurer = TextMeasurer::Current();
    if (cache.valid && cache.measurer == &measurer && cache.settings == settings && cache.text == _text) return cache.layout;
    cache.layout = TextLayout::Build(_text, settings, measurer, FontTable::Current());
    cache.text = _text;
    cache.settings = settings;
    cache.measurer = &measurer;
    cache.valid = true;
    return cache.layout;
}

const TextLayout& Text::Layout() const {
    TextSettings s = _settings;
    const Vector2 size = GetRectTransform().Size();
    s.width = size.x;
    s.height = size.y;
    return LayoutWith(s, _shown);
}

float Text::PreferredSize(int axis) const {
    if (axis == 1) {
        // The height of the lines at the current width, however many there are.
        if (_settings.verticalOverflow == VerticalWrapMode::Overflow) return Layout().height;
        // A truncated layout counts only the lines that fit, so its height could not ask for more
        // room. The rectangle's height stays out of the settings, so changing it alone keeps this
        // cache valid.
        TextSettings s = _settings;
        s.width = GetRectTransform().Size().x;
        s.verticalOverflow = VerticalWrapMode::Overflow;
        return LayoutWith(s, _untruncated).height;
    }
    TextSettings s = _settings;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return LayoutWith(s, _unwrapped).width;
}

void Text::Paint(UiPainter& painter) const {
    const TextLayout& layout = Layout();
    const struct Rect r = GetRectTransform().GetRect();
    // The anchors run row by row, three to a row: MiddleRight is 5, giving alignX 2 * 0.5 = 1 and
    // alignY 1 * 0.5 = 0.5.
    const int anchor = static_cast<int>(_alignment);
    const float alignX = static_cast<float>(anchor % 3) * 0.5f;
    const float alignY = static_cast<float>(anchor / 3) * 0.5f;
    // y grows upward. A block 40 high centred in a rectangle from 0 to 100 has its top at 100 - 60
    // * 0.5 = 70.
    const float blockTop = r.y + r.height - (r.height - layout.height) * alignY;
    const Color own = GetColor();
    for (const TextLine& line : layout.lines) {
        const float left = r.x + (r.width - line.width) * alignX;
        const float lineTop = blockTop - line.top;
        for (const TextPiece& piece : line.pieces) {
            Color c = own;
            // A tag's colour keeps the label's alpha as a factor, so fading the label fades tagged
            // pieces too.
            if (piece.color) c = {piece.color->r, piece.color->g, piece.color->b, piece.color->a * own.a};
            painter.AddText({left + piece.x, lineTop - (line.ascent - piece.ascent)}, piece.size, piece.fontFile, piece.text, c);
        }
    }
}

} // namespace pk
