/*
 * Turns a string and its settings into positioned lines in three passes that must run in order.
 * Parsing strips accepted tags and leaves decoded characters, each with byte offsets into the
 * source and a style index. Line breaking then measures words and records ranges of character
 * indices, and the last pass turns those ranges into pieces with fonts, widths and a shared
 * baseline. The passes hand over through the builder's vectors, which are only ever appended to,
 * so one builder serves one run.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/FontTable.h"
#include "platform/ui/TextMeasurer.h"

#include <algorithm>
#include <charconv>

namespace pk {
namespace {
struct Style {
    float size = 0;
    bool bold = false;
    std::optional<Color> color;
    friend bool operator==(const Style&, const Style&) = default;
};

// One decoded character; the style is an index into _styles. Accepted tags and carriage returns
// get no cell.
struct Cell {
    char32_t cp;
    std::uint32_t begin, end;  // bytes of the source text
    std::uint32_t style;
};

enum class TagKind { Bold, Color, Size };
// Only the field that matches the kind is read: color for Color, size for Size, neither for Bold.
struct OpenTag {
    TagKind kind;
    Color color;
    float size = 0;
};

// A no-break space is not listed, so it stays inside its word and no line breaks there.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }
// Hangul syllables lie outside these ranges, so Korean text breaks at spaces like Latin.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// Takes #rrggbb or #rrggbbaa, bare or in matching quotes. With six digits the loop fills three
// channels and alpha keeps its 1: "#ff8000" gives 1, 0.502, 0, 1.
std::optional<Color> ParseColor(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
    float channel[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < v.size(); ++i) {
        unsigned value = 0;
        const char* first = v.data() + 1 + i * 2;
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        // The end check catches a pair like "1g", where from_chars stops after one digit without
        // an error.
        if (error != std::errc{} || end != first + 2) return std::nullopt;
        channel[i] = static_cast<float>(value) / 255.0f;
    }
    return Color{channel[0], channel[1], channel[2], channel[3]};
}

std::optional<float> ParseSize(std::string_view v) {
    float size = 0;
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), size);
    // The whole value must be a number, so "12px" is refused, and so is a quoted one. Written as
    // !(size > 0), the test also refuses NaN.
    if (error != std::errc{} || end != v.data() + v.size() || !(size > 0)) return std::nullopt;
    return size;
}

class Builder {
public:
    Builder(std::string_view text, const TextSettings& s, TextMeasurer& m, FontTable& f)
        : _text(text), _settings(s), _measurer(m), _fonts(f) {}

    TextLayout Run() {
        Parse();
        BreakLines();
        TextLayout out;
        float top = 0;
        for (const auto& [begin, end] : _lines) {
            TextLine line = MakeLine(begin, end);
            // The first line whose bottom passes the height ends the layout, even if it is the
            // very first. With 14-unit lines in a height of 30, two show (28) and the third (42)
            // is dropped. The 0.01 absorbs rounding in the sum.
            if (_settings.verticalOverflow == VerticalWrapMode::Truncate && top + line.height > _settings.height + 0.01f)
                break;
            line.top = top;
            top += line.height;
            out.width = std::max(out.width, line.width);
            out.lines.push_back(std::move(line));
        }
        out.height = top;
        return out;
    }

private:
    void Parse() {
        // Style 0 is the untagged style; StyleIndex builds on it, and an empty line at the end of
        // the text takes its height from it.
        _styles.push_back({_settings.fontSize, _settings.bold, std::nullopt});
        std::vector<OpenTag> open;
        std::uint32_t current = 0;
        for (std::size_t i = 0; i < _text.size();) {
            if (_settings.richText && _text[i] == '<') {
                if (const std::size_t close = _text.find('>', i); close != std::string_view::npos) {
                    // A refused tag consumes just its '<' as a character, so a real tag further on
                    // is still found: in "a < b <b>c" the first try sees " b <b" and fails, the
                    // later <b> works.
                    if (ApplyTag(_text.substr(i + 1, close - i - 1), open)) {
                        current = StyleIndex(open);
                        i = close + 1;
                        continue;
                    }
                }
            }
            char32_t cp;
            const std::size_t next = Utf8Next(_text, i, cp);
            // Dropping '\r' makes "\r\n" a single line break.
            if (cp != U'\r')
                _cells.push_back({cp, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(next), current});
            i = next;
        }
    }

    // Returns true only when it has changed the open tags; on false the caller shows the tag as
    // text.
    static bool ApplyTag(std::string_view tag, std::vector<OpenTag>& open) {
        const auto closeKind = [&](TagKind kind) {
            // Closes the latest open tag of the kind even if others were opened after it, so tags
            // may overlap.
            for (auto it = open.rbegin(); it != open.rend(); ++it) {
                if (it->kind != kind) continue;
                // A reverse iterator's base() is one element further on, hence the step before
                // converting it for erase.
                open.erase(std::next(it).base());
                return true;
            }
            return false;
        };
        if (tag == "b") return open.push_back({TagKind::Bold, {}, 0}), true;
        if (tag == "/b") return closeKind(TagKind::Bold);
        if (tag == "/color") return closeKind(TagKind::Color);
        if (tag == "/size") return closeKind(TagKind::Size);
        if (tag.starts_with("color=")) {
            const auto c = ParseColor(tag.substr(6));
            if (c) open.push_back({TagKind::Color, *c, 0});
            return c.has_value();
        }
        if (tag.starts_with("size=")) {
            const auto s = ParseSize(tag.substr(5));
            if (s) open.push_back({TagKind::Size, {}, *s});
            return s.has_value();
        }
        return false;
    }

    // Replays the open tags from the base style, so the innermost size or colour wins and closing
    // it brings back the outer one. Equal styles share an index, which lets ForRuns compare
    // indices alone.
    std::uint32_t StyleIndex(const std::vector<OpenTag>& open) {
        Style s = _styles.front();
        for (const OpenTag& t : open) {
            if (t.kind == TagKind::Bold) s.bold = true;
            else if (t.kind == TagKind::Color) s.color = t.color;
            else s.size = t.size;
        }
        for (std::size_t i = 0; i < _styles.size(); ++i)
            if (_styles[i] == s) return static_cast<std::uint32_t>(i);
        _styles.push_back(s);
        return static_cast<std::uint32_t>(_styles.size() - 1);
    }

    const std::string& FontOf(const Style& s) { return _fonts.Resolve(_settings.font, s.bold); }

    // Calls f(style, utf8) for each same-style run of cells [a, b).
    template <class F>
    void ForRuns(std::size_t a, std::size_t b, F&& f) {
        std::size_t start = a;
        // Runs one step past the last cell so that the final run is handed over too.
        for (std::size_t i = a + 1; i <= b; ++i) {
            if (i < b && _cells[i].style == _cells[start].style) continue;
            f(_styles[_cells[start].style], _text.substr(_cells[start].begin, _cells[i - 1].end - _cells[start].begin));
            start = i;
        }
    }

    float Measure(std::size_t a, std::size_t b) {
        float w = 0;
        if (a < b) ForRuns(a, b, [&](const Style& s, std::string_view t) { w += _measurer.Width(FontOf(s), s.size, t); });
        return w;
    }

    // Greedy breaking over tokens: a run of spaces, one CJK character, or a word. At width 50 with
    // 7 per character, "aaa bbb cc" reaches 49 after "bbb"; the next space hangs over at 56, and
    // "cc" would make 70, so it starts a new line.
    void BreakLines() {
        const bool wrap = _settings.horizontalOverflow == HorizontalWrapMode::Wrap && _settings.width > 0;
        const float limit = _settings.width + 0.001f;
        std::size_t start = 0, i = 0;
        float width = 0;
        bool content = false;  // the line so far holds more than spaces
        const std::size_t n = _cells.size();
        while (i < n) {
            const char32_t c = _cells[i].cp;
            if (c == U'\n') {
                _lines.emplace_back(start, i);
                start = ++i;
                width = 0;
                content = false;
                continue;
            }
            std::size_t j = i + 1;
            if (IsSpace(c)) {
                while (j < n && IsSpace(_cells[j].cp)) ++j;
            } else if (!IsCjk(c)) {
                while (j < n && !IsSpace(_cells[j].cp) && _cells[j].cp != U'\n' && !IsCjk(_cells[j].cp)) ++j;
            }
            const float w = Measure(i, j);
            // Spaces never cause a break. Requiring content places a word wider than the line
            // where it stands; without that, this branch would repeat forever, as it does not
            // advance i.
            if (wrap && !IsSpace(c) && content && width + w > limit) {
                _lines.emplace_back(start, i);
                start = i;
                width = 0;
                content = false;
                continue;
            }
            width += w;
            content = content || !IsSpace(c);
            i = j;
        }
        // Runs even with no cells left, so an empty text has one empty line and a final '\n' adds
        // one.
        _lines.emplace_back(start, n);
    }

    TextLine MakeLine(std::size_t begin, std::size_t end) {
        while (end > begin && IsSpace(_cells[end - 1].cp)) --end;
        TextLine line;
        float lineHeight = 0;
        if (begin == end) {
            // A blank line takes its height from the cell it starts at, usually its own '\n', so
            // one inside a size tag is as high as that size.
            const Style& s = begin < _cells.size() ? _styles[_cells[begin].style] : _styles.front();
            const FontMetrics m = _measurer.Metrics(FontOf(s), s.size);
            line.ascent = m.ascent;
            lineHeight = m.lineHeight;
        }
        float x = 0;
        if (begin < end) {
            ForRuns(begin, end, [&](const Style& s, std::string_view t) {
                TextPiece piece;
                piece.text = std::string(t);
                piece.fontFile = FontOf(s);
                piece.size = s.size;
                piece.color = s.color;
                piece.x = x;
                piece.width = _measurer.Width(piece.fontFile, s.size, t);
                const FontMetrics m = _measurer.Metrics(piece.fontFile, s.size);
                piece.ascent = m.ascent;
                line.ascent = std::max(line.ascent, m.ascent);
                lineHeight = std::max(lineHeight, m.lineHeight);
                x += piece.width;
                line.pieces.push_back(std::move(piece));
            });
        }
        line.width = x;
        // Spacing scales the distance to the next line but leaves the ascent, so the first
        // baseline stays put.
        line.height = lineHeight * _settings.lineSpacing;
        return line;
    }

    std::string_view _text;
    const TextSettings& _settings;
    TextMeasurer& _measurer;
    FontTable& _fonts;
    std::vector<Style> _styles;
    std::vector<Cell> _cells;
    // Half-open ranges of cell indices; the '\n' that ends a line is in neither neighbour.
    std::vector<std::pair<std::size_t, std::size_t>> _lines;
};
} // namespace

// Judges only the lines kept, so a layout built with Truncate can fit although lines were dropped.
bool TextLayout::FitsIn(float boxWidth, float boxHeight) const {
    // Half a unit of slack: sizes and positions are rounded to pixels anyway.
    constexpr float slack = 0.5f;
    if (boxHeight > 0 && height > boxHeight + slack) return false;
    if (boxWidth > 0)
        for (const TextLine& line : lines)
            if (line.width > boxWidth + slack) return false;
    return true;
}

// The result holds its own copies of the strings, so it may outlive the text and settings passed
// in.
TextLayout TextLayout::Build(std::string_view text, const TextSettings& settings, TextMeasurer& measurer, FontTable& fonts) {
    return Builder(text, settings, measurer, fonts).Run();
}

} // namespace pk
