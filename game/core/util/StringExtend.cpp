#include "game/core/util/StringExtend.h"

#include <charconv>

namespace StringExtend {
namespace {

// The pieces are views into text, which must outlive them. Separators at the ends or side by side
// give empty pieces: "1||2" gives "1", "" and "2".
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

int ParseInt(std::string_view piece, std::string_view whole) {
    std::string_view s = piece;
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    // from_chars takes a minus but no plus, so one plus is dropped. "+-5" keeps its plus and is
    // refused.
    if (!s.empty() && s.front() == '+' && s.size() > 1 && s[1] != '-') s.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end check refuses text with a leftover, such as "12a"; ec reports overflow.
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size())
        throw ListTextError("list text " + Quote(whole) + ": " + Quote(piece) + " is not a 32-bit integer");
    return value;
}

template <class Cell, class Read>
std::vector<std::vector<Cell>> Table(std::optional<std::string_view> text, int col, char one, char two, Read read) {
    std::vector<std::vector<Cell>> table;
    if (!text || text->empty()) return table;
    for (std::string_view row : Split(*text, one)) {
        std::vector<Cell> cells;
        // Cells beyond col are read too, so a bad number there still throws although it would be
        // cut.
        for (std::string_view piece : Split(row, two)) cells.push_back(read(piece, *text));
        if (static_cast<int>(cells.size()) < col)
            throw ListTextError("list text " + Quote(*text) + ": row " + Quote(row) + " has fewer than " +
                                std::to_string(col) + " values");
        cells.resize(static_cast<std::size_t>(std::max(col, 0)));
        table.push_back(std::move(cells));
    }
    return table;
}

} // namespace

IntTable ToInt(std::optional<std::string_view> da, int col, char one, char two) {
    return Table<int>(da, col, one, two, ParseInt);
}

std::vector<int> ToInt(std::string_view da, char one) {
    std::vector<int> values;
    for (std::string_view piece : Split(da, one)) values.push_back(ParseInt(piece, da));
    return values;
}

StrTable ToStr(std::optional<std::string_view> self, int col, char one, char two) {
    return Table<std::string>(self, col, one, two,
                              [](std::string_view piece, std::string_view) { return std::string(piece); });
}

bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, cp = lead & 0x07;
        } else {
            return false;  // a continuation byte, an overlong two-byte lead, or past U+10FFFF
        }
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        const char32_t smallest = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
        if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

const std::string& Append(std::string_view self, std::string_view arg) {
    // One buffer serves all calls, so self and arg must not view an earlier result: it is cleared
    // before they are read.
    static std::string _stringBuilder;
    _stringBuilder.clear();
    _stringBuilder += self;
    _stringBuilder += arg;
    return _stringBuilder;
}

} // namespace StringExtend
