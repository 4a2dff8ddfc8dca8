/*
 * Finds a sprite's size in its own units by reading only the file's header data, without decoding
 * the image. SpriteNativeSize answers from a cache and calls Read on a miss, which tries the SVG
 * file first and then the PNG. An empty result means that no usable size was found, and it is
 * cached like any other.
 */
#include "platform/ui/SpriteSize.h"

#include "platform/storage/Resources.h"

#include <charconv>
#include <map>
#include <string>

namespace pk {
namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number of name="12.5" (or '12.5px') in the tag; the name must follow
// whitespace, so stroke-width is not width. Scanned by hand: a regular
// expression here cost a noticeable share of start-up.
std::optional<float> Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // A rejected match moves on to the next occurrence of the name, so in stroke-width="2"
        // width="40" the first is passed over and 40 is found.
        if (at == 0 || !IsSpace(tag[at - 1])) continue;
        std::size_t i = at + name.size();
        const auto skip = [&] {
            while (i < tag.size() && IsSpace(tag[i])) ++i;
        };
        skip();
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        skip();
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        ++i;
        skip();
        const std::size_t first = i;
        while (i < tag.size() && IsDigit(tag[i])) ++i;
        // Digits are required before the point and, below, after it, so ".5" and "12." are both
        // refused.
        if (i == first) continue;
        if (i < tag.size() && tag[i] == '.') {
            const std::size_t point = ++i;
            while (i < tag.size() && IsDigit(tag[i])) ++i;
            if (i == point) continue;
        }
        const std::size_t last = i;
        skip();
        if (tag.substr(i, 2) == "px") i += 2;
        skip();
        // Only "px" may stand between the number and the closing quote, so "100%" or "10em" gives
        // no size.
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        float value = 0;
        if (std::from_chars(tag.data() + first, tag.data() + last, value).ec != std::errc{}) continue;
        return value;
    }
    return std::nullopt;
}

std::optional<Vector2> FromSvg(const std::string& text) {
    const auto start = text.find("<svg");
    if (start == std::string::npos) return std::nullopt;
    const auto end = text.find('>', start);
    // Cutting the text at the end of the opening tag keeps the width of an inner shape from being
    // taken for the image's.
    const std::string_view tag = std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start);
    const auto w = Attribute(tag, "width"), h = Attribute(tag, "height");
    if (!w || !h || *w <= 0 || *h <= 0) return std::nullopt;
    return Vector2{*w, *h};
}

std::optional<Vector2> FromPng(const std::string& bytes) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // A PNG starts with an 8-byte signature, then the header chunk: its length at 8, its name at
    // 12, the width at 16 and the height at 20. The 24-byte minimum covers every read below.
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    const auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        // Most significant byte first: 00 00 01 2C gives 300. The cast stops bytes from 0x80 up
        // being sign-extended where char is signed, which would spoil the higher bits.
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0) return std::nullopt;
    return Vector2{static_cast<float>(w), static_cast<float>(h)};
}

std::optional<Vector2> Read(std::string_view path) {
    if (auto file = Resources::Resolve(path, ".svg"))
        if (auto text = ReadFileText(*file)) return FromSvg(*text);
    if (auto file = Resources::Resolve(path, ".png"))
        if (auto bytes = ReadFileText(*file)) return FromPng(*bytes);
    return std::nullopt;
}
} // namespace

std::optional<Vector2> SpriteNativeSize(std::string_view path) {
    // Keyed by the resource root too: tests and tools switch roots.
    static std::map<std::string, std::optional<Vector2>, std::less<>> cache;
    // The line break keeps root and path apart, so "a" with "bc" and "ab" with "c" get different
    // keys.
    const std::string key = Resources::Root().string() + '\n' + std::string(path);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // Failures are stored too, so a missing sprite is looked up on disk once per root; a file
    // added or changed later is not noticed.
    return cache.emplace(key, Read(path)).first->second;
}

} // namespace pk
