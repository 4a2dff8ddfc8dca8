#pragma once

#include "platform/render/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

class FontTable;
class TextMeasurer;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    std::string font{"DejaVuSans"};
    float fontSize = 14;
    bool bold = false;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1;
    float width = 0;   // lines wrap at this width (when wrapping and above 0)
    float height = 0;  // lines below it are dropped when truncating
    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

// One styled run of a laid-out line. x runs from the line's left end.
struct TextPiece {
    std::string text;
    std::string fontFile;
    float size = 0;
    std::optional<Color> color;  // from a colour tag; none: the text's own colour
    float x = 0;
    float width = 0;
    float ascent = 0;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    float width = 0;   // without trailing spaces
    float height = 0;  // line height times line spacing
    float ascent = 0;  // the tallest piece's, so pieces share a baseline
    float top = 0;     // distance below the block's top
};

// Text broken into lines of styled pieces. Rich text knows <b>, <color=#rrggbb>
// (or #rrggbbaa) and <size=n>, each closed by its </...>; any other or
// malformed tag, and a closing tag with nothing open, shows as written.
// Lines break at '\n', and when wrapping before a word that would pass the
// width or between any two CJK characters; never inside a word, so a word
// wider than a line stands alone on its line and passes the width.
struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;
    float height = 0;

    // Every line within the width and the block within the height (a side of
    // 0 or less holds anything).
    bool FitsIn(float boxWidth, float boxHeight) const;

    static TextLayout Build(std::string_view text, const TextSettings& settings, TextMeasurer& measurer, FontTable& fonts);
};

} // namespace pk
