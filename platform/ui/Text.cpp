#include "platform/ui/Text.h"

#include "platform/engine/Log.h"
#include "platform/ui/FontTable.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace pk {
namespace {
// How far best fit shrinks a text to keep it on its own lines before it wraps.
constexpr float kShrinkBeforeWrapping = 0.7f;
} // namespace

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

TextSettings Text::ShownSettings() const {
    TextSettings s = _settings;
    const Vector2 size = GetRectTransform().Size();
    s.width = size.x;
    s.height = size.y;
    if (!_bestFit || _text.empty()) return s;
    TextMeasurer& measurer = TextMeasurer::Current();
    const float min = std::min(s.fontSize, _bestFitMin > 0 ? _bestFitMin : std::max(1.0f, std::floor(s.fontSize / 2)));
    if (_fitted.valid && _fitted.measurer == &measurer && _fitted.min == min && _fitted.settings == s && _fitted.text == _text) {
        s.fontSize = _fitted.size;
        return s;
    }
    // Whether every line shows at a size, wrapped or on its own lines only;
    // truncation would hide the lines that do not.
    const auto fits = [&](float fontSize, bool wrap) {
        TextSettings trial = s;
        trial.fontSize = fontSize;
        trial.verticalOverflow = VerticalWrapMode::Overflow;
        if (!wrap) trial.horizontalOverflow = HorizontalWrapMode::Overflow;
        return LayoutWith(trial, _trial).FitsIn(s.width, s.height);
    };
    // The largest whole size from low up to the font size that fits, if any;
    // fitting only gets easier as the size goes down, so halving finds it.
    const auto largest = [&](float low, bool wrap) -> std::optional<float> {
        if (fits(s.fontSize, wrap)) return s.fontSize;
        std::optional<float> found;
        int lo = static_cast<int>(std::ceil(low)), hi = static_cast<int>(std::ceil(s.fontSize)) - 1;
        while (lo <= hi) {
            const int mid = lo + (hi - lo + 1) / 2;
            if (fits(static_cast<float>(mid), wrap)) {
                found = static_cast<float>(mid);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        return found;
    };
    // A little smaller on its own lines reads better than broken into more;
    // past that, wrapping at the largest size that fits.
    const float keepLinesDownTo = std::max(min, std::ceil(s.fontSize * kShrinkBeforeWrapping));
    std::optional<float> found = largest(keepLinesDownTo, false);
    if (!found) found = largest(min, true);
    const float chosen = found.value_or(min);
    _fitted = {_text, s, min, &measurer, chosen, true};
    s.fontSize = chosen;
    return s;
}

const TextLayout& Text::Layout() const { return LayoutWith(ShownSettings(), _shown); }

float Text::ShownFontSize() const { return ShownSettings().fontSize; }

float Text::PreferredSize(int axis) const {
    if (axis == 1) {
        // The height of the lines at the current width, however many there are,
        // at the full size: the shrunk one fits the current height, so a fitter
        // sizing the box by it would never let the text grow back.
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
    const int anchor = static_cast<int>(_alignment);
    const float alignX = static_cast<float>(anchor % 3) * 0.5f;
    const float alignY = static_cast<float>(anchor / 3) * 0.5f;
    const float blockTop = r.y + r.height - (r.height - layout.height) * alignY;
    const Color own = GetColor();
    for (const TextLine& line : layout.lines) {
        const float left = r.x + (r.width - line.width) * alignX;
        const float lineTop = blockTop - line.top;
        for (const TextPiece& piece : line.pieces) {
            Color c = own;
            if (piece.color) c = {piece.color->r, piece.color->g, piece.color->b, piece.color->a * own.a};
            painter.AddText({left + piece.x, lineTop - (line.ascent - piece.ascent)}, piece.size, piece.fontFile, piece.text, c);
        }
        if (_underline && line.width > 0) {
            // Just under the baseline, as long as the line's letters.
            const float size = line.pieces.empty() ? _settings.fontSize : line.pieces.front().size;
            const float thickness = std::max(1.0f, std::round(size * 0.08f));
            const float top = lineTop - line.ascent - std::round(size * 0.12f);
            const float right = left + line.width;
            painter.AddQuad({Vector2{left, top}, Vector2{right, top}, Vector2{right, top - thickness}, Vector2{left, top - thickness}},
                            {Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}, Vector2{0, 0}}, own, std::string_view{});
        }
    }
}

} // namespace pk
