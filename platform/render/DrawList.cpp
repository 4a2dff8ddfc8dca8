/*
 * Collects one frame's quads, strips and texts as entries in drawing order. Each entry refers to
 * its vertices, clip rectangle, texture and text by index into tables shared by the whole list, so
 * Sort can move entries without touching the tables. The usual course is Clear, the Add calls,
 * Sort, then reading through the Of methods. Clear keeps the texture table and the text strings
 * for the next frame.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace pk {
namespace {
// Compares layer, then order. Sequence is left out: equal keys keep the order added because the
// sort is stable.
bool DrawsBefore(const DrawEntry& a, const DrawEntry& b) {
    if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
    return a.key.order < b.key.order;
}

// A zero vector gives zero instead of a division by 0.
Vector2 Normalized(Vector2 v) {
    const float length = std::hypot(v.x, v.y);
    return length > 0 ? v * (1 / length) : Vector2{};
}
} // namespace

// Copies element by element into existing storage, so a list that is assigned each frame can reuse
// its memory. Text slots past the other list's count are kept but not counted.
DrawList& DrawList::operator=(const DrawList& other) {
    if (this == &other) return *this;
    _entries = other._entries;
    _vertices = other._vertices;
    _clips = other._clips;
    if (_texts.size() < other._textCount) _texts.resize(other._textCount);
    for (std::size_t i = 0; i < other._textCount; ++i) {
        _texts[i].font.assign(other._texts[i].font);
        _texts[i].pixelSize = other._texts[i].pixelSize;
        _texts[i].text.assign(other._texts[i].text);
        _texts[i].topLeft = other._texts[i].topLeft;
    }
    _textCount = other._textCount;
    // The texture table only grows; it is copied again only when it differs.
    if (_texturePaths != other._texturePaths) {
        _texturePaths = other._texturePaths;
        _textureIds = other._textureIds;
    }
    return *this;
}

// Texture ids stay valid across frames because the path table is not cleared.
void DrawList::Clear() {
    _entries.clear();
    _vertices.clear();
    _clips.clear();
    _textCount = 0;
}

// The id is the path's index in _texturePaths, so both containers must grow together. An empty
// name means no texture and takes no id.
std::uint32_t DrawList::Intern(std::string_view texture) {
    if (texture.empty()) return DrawEntry::kNoTexture;
    if (auto it = _textureIds.find(texture); it != _textureIds.end()) return it->second;
    const auto id = static_cast<std::uint32_t>(_texturePaths.size());
    _texturePaths.emplace_back(texture);
    _textureIds.emplace(std::string(texture), id);
    return id;
}

// Looks at the last rectangle only: clips A, A, B, A are stored as A, B, A.
std::int32_t DrawList::ClipIndex(const std::optional<Rect>& clip) {
    if (!clip) return DrawEntry::kNone;
    // Neighbouring entries of one masked panel share a rectangle.
    if (!_clips.empty() && _clips.back() == *clip) return static_cast<std::int32_t>(_clips.size() - 1);
    _clips.push_back(*clip);
    return static_cast<std::int32_t>(_clips.size() - 1);
}

// Starts an entry whose vertices begin at the current end of _vertices, so the caller must append
// them after this call and then set vertexCount. The reference holds until the next entry is
// added.
DrawEntry& DrawList::Begin(DrawKind kind, SortKey key, std::string_view texture, const std::optional<Rect>& clip,
                           Color color, ObjectId source) {
    DrawEntry& e = _entries.emplace_back();
    e.kind = kind;
    e.key = key;
    e.sequence = static_cast<std::uint32_t>(_entries.size() - 1);
    e.texture = Intern(texture);
    e.firstVertex = static_cast<std::uint32_t>(_vertices.size());
    e.clip = ClipIndex(clip);
    e.color = color;
    e.source = source;
    return e;
}

void DrawList::AddQuad(SortKey key, const Quad& quad, ObjectId source) {
    // Corner colours, when given, take the place of the single colour; the entry itself then
    // carries the first corner's.
    const auto colorAt = [&quad](std::size_t i) { return quad.cornerColors ? (*quad.cornerColors)[i] : quad.color; };
    DrawEntry& e = Begin(DrawKind::Quad, key, quad.texture, quad.clip, colorAt(0), source);
    e.greyscale = quad.greyscale;
    e.stretch = quad.stretch;
    for (std::size_t i = 0; i < 4; ++i) _vertices.push_back({quad.corners[i], quad.uv[i], colorAt(i)});
    e.vertexCount = 4;
}

// Turns a line of points into pairs of vertices, one on each side of the line. For (0, 0) and (10,
// 0) with width 4 the pairs are (0, 2), (0, -2) and (10, 2), (10, -2).
void DrawList::AddStrip(SortKey key, std::span<const StripPoint> points, std::string_view texture,
                        std::optional<Rect> clip, ObjectId source) {
    // Points on top of each other give no direction; they are dropped.
    std::vector<StripPoint> kept;
    kept.reserve(points.size());
    for (const StripPoint& p : points)
        if (kept.empty() || p.position != kept.back().position) kept.push_back(p);
    // Leaves before Begin, so a strip without two distinct points adds no entry. It also keeps
    // total above 0 for the division below.
    if (kept.size() < 2) return;

    float total = 0;
    for (std::size_t i = 1; i < kept.size(); ++i)
        total += std::hypot(kept[i].position.x - kept[i - 1].position.x, kept[i].position.y - kept[i - 1].position.y);

    DrawEntry& e = Begin(DrawKind::Strip, key, texture, clip, kept.front().color, source);
    float run = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // An inner point takes its direction from its two neighbours, which shares the bend
        // between both segments; an end point uses itself in place of the missing one.
        const Vector2 before = kept[i == 0 ? 0 : i - 1].position;
        const Vector2 after = kept[i + 1 == kept.size() ? i : i + 1].position;
        if (i > 0) run += std::hypot(kept[i].position.x - before.x, kept[i].position.y - before.y);
        const Vector2 along = Normalized(after - before);
        const Vector2 side = Vector2{-along.y, along.x} * (kept[i].width * 0.5f);
        // Runs from 0 to 1 by distance, not by point count: with segments of 5 and 10 the middle
        // point gets a third.
        const float u = run / total;
        _vertices.push_back({kept[i].position + side, {u, 0}, kept[i].color});
        _vertices.push_back({kept[i].position - side, {u, 1}, kept[i].color});
    }
    e.vertexCount = static_cast<std::uint32_t>(kept.size() * 2);
}

// The run is a copy of its own, so the views passed on stay valid even if _texts grows.
void DrawList::AddText(SortKey key, TextRun run, Color color, std::optional<Rect> clip, ObjectId source) {
    AddText(key, run.font, run.pixelSize, run.text, run.topLeft, color, clip, source);
}

void DrawList::AddText(SortKey key, std::string_view font, float pixelSize, std::string_view text, Vector2 topLeft,
                       Color color, std::optional<Rect> clip, ObjectId source) {
    DrawEntry& e = Begin(DrawKind::Text, key, {}, clip, color, source);
    // The index of the slot taken below, so it must be read before _textCount goes up.
    e.text = static_cast<std::int32_t>(_textCount);
    // Runs past the count are last frames': their strings' memory is reused.
    if (_textCount == _texts.size()) _texts.emplace_back();
    TextRun& run = _texts[_textCount++];
    run.font.assign(font);
    run.pixelSize = pixelSize;
    run.text.assign(text);
    run.topLeft = topLeft;
}

void DrawList::Sort() {
    // Most frames arrive nearly in order; the check keeps those cheap.
    if (std::is_sorted(_entries.begin(), _entries.end(), DrawsBefore)) return;
    // A stable merge sort through a scratch list kept from frame to frame.
    const std::size_t n = _entries.size();
    constexpr std::size_t kRun = 32;
    // Insertion-sorts blocks of 32, which the merge passes then join. The strict comparison stops
    // at an equal key, so ties are not swapped.
    for (std::size_t lo = 0; lo < n; lo += kRun) {
        const std::size_t hi = std::min(lo + kRun, n);
        for (std::size_t i = lo + 1; i < hi; ++i) {
            const DrawEntry moving = _entries[i];
            std::size_t j = i;
            for (; j > lo && DrawsBefore(moving, _entries[j - 1]); --j) _entries[j] = _entries[j - 1];
            _entries[j] = moving;
        }
    }
    _sortScratch.resize(n);
    DrawEntry* from = _entries.data();
    DrawEntry* to = _sortScratch.data();
    // Doubles the run length each pass, swapping source and target. 100 entries take two passes,
    // at widths 32 and 64.
    for (std::size_t width = kRun; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            // Clamped to n: a last run without a partner has mid equal to hi and is merely copied.
            const std::size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            // Ties take the left run first, which keeps the order added.
            std::merge(from + lo, from + mid, from + mid, from + hi, to + lo, DrawsBefore);
        }
        std::swap(from, to);
    }
    // After an odd number of passes the result lies in the scratch list; 50 entries take one pass
    // and are copied back.
    if (from != _entries.data()) std::copy(from, from + n, _entries.data());
}

std::span<const Vertex> DrawList::VerticesOf(const DrawEntry& entry) const {
    return std::span<const Vertex>(_vertices).subspan(entry.firstVertex, entry.vertexCount);
}

std::string_view DrawList::TextureOf(const DrawEntry& entry) const {
    return entry.texture == DrawEntry::kNoTexture ? std::string_view{} : TexturePath(entry.texture);
}

std::optional<Rect> DrawList::ClipOf(const DrawEntry& entry) const {
    if (entry.clip == DrawEntry::kNone) return std::nullopt;
    return _clips.at(static_cast<std::size_t>(entry.clip));
}

// An index at or past the count gives nullptr, so a slot kept from an earlier frame is not handed
// out.
const TextRun* DrawList::TextOf(const DrawEntry& entry) const {
    if (entry.text == DrawEntry::kNone) return nullptr;
    const auto index = static_cast<std::size_t>(entry.text);
    return index < _textCount ? &_texts[index] : nullptr;
}

} // namespace pk
