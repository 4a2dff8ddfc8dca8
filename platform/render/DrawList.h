#pragma once

#include "platform/engine/EngineObject.h"
#include "platform/render/Color.h"
#include "platform/render/Rect.h"
#include "platform/render/Vector2.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pk {

// Sorting layers. World layers and canvases share one scale, so a canvas
// given an order can sit between two sprites of its layer; screen overlay
// canvases use Overlay, above every world layer.
namespace SortingLayers {
inline constexpr std::int32_t Default = 0;
inline constexpr std::int32_t Overlay = 1 << 20;
} // namespace SortingLayers

// Where an entry sorts: by layer, then by order in the layer; entries that
// tie keep the order they were added in, which is the hierarchy order.
struct SortKey {
    std::int32_t layer = SortingLayers::Default;
    std::int32_t order = 0;
    friend constexpr bool operator==(SortKey, SortKey) = default;
};

enum class DrawKind : std::uint8_t {
    Quad,   // four vertices: top-left, top-right, bottom-right, bottom-left
    Strip,  // pairs of vertices (one each side of the line) along a polyline
    Text,   // one run of text, drawn by the backend's font renderer
};

// Positions are screen pixels, origin bottom-left, y up; uv (0, 0) is the
// texture's top-left.
struct Vertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

// The texture axes along which a quad stretches its part of the texture, so
// that its size there says nothing of the detail the texture needs: a sliced
// image's edges and middle repeat one column or row of it.
enum class Stretch : std::uint8_t { None = 0, U = 1, V = 2, Both = 3 };
constexpr bool Stretches(Stretch s, Stretch axis) {
    return (static_cast<std::uint8_t>(s) & static_cast<std::uint8_t>(axis)) != 0;
}

struct Quad {
    std::array<Vector2, 4> corners;  // top-left, top-right, bottom-right, bottom-left
    std::array<Vector2, 4> uv{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    Color color;
    std::optional<std::array<Color, 4>> cornerColors;  // per corner, in place of color
    std::string_view texture;         // resource path; empty draws the colour alone
    std::optional<Rect> clip;         // screen rectangle outside which nothing shows
    bool greyscale = false;           // drawn in the luminance of texture and colour, alpha kept
    Stretch stretch = Stretch::None;
};

// One point of a line strip: the line runs through it with that width (in
// pixels) and colour.
struct StripPoint {
    Vector2 position;
    float width = 1;
    Color color;
};

struct TextRun {
    std::string font;      // font file, as the UI toolkit resolves it
    float pixelSize = 16;
    std::string text;      // UTF-8
    Vector2 topLeft;       // screen position of the run's top-left corner
};

struct DrawEntry {
    static constexpr std::uint32_t kNoTexture = std::numeric_limits<std::uint32_t>::max();
    static constexpr std::int32_t kNone = -1;

    DrawKind kind = DrawKind::Quad;
    SortKey key;
    std::uint32_t sequence = 0;  // position when added: the hierarchy order
    std::uint32_t texture = kNoTexture;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::int32_t clip = kNone;
    std::int32_t text = kNone;
    Color color;                 // the tint (for strips and quads coloured per corner, of the first vertex)
    ObjectId source;             // the component that drew it
    bool greyscale = false;      // quads only
    Stretch stretch = Stretch::None;  // quads only
};

// Everything one frame shows, as data. Renderers add entries in hierarchy
// order, Sort puts them in drawing order, a backend draws them.
class DrawList {
public:
    DrawList() = default;
    DrawList(const DrawList&) = default;
    DrawList(DrawList&&) = default;
    DrawList& operator=(DrawList&&) = default;
    // Reuses this list's memory, so keeping a copy of every frame allocates
    // nothing once the frames stop growing.
    DrawList& operator=(const DrawList& other);

    // Forgets the entries; keeps the texture table and the memory.
    void Clear();

    void AddQuad(SortKey key, const Quad& quad, ObjectId source = {});
    // Needs two points at different places; a shorter strip adds nothing.
    // The texture's u runs along the strip, v across it.
    void AddStrip(SortKey key, std::span<const StripPoint> points, std::string_view texture = {},
                  std::optional<Rect> clip = {}, ObjectId source = {});
    void AddText(SortKey key, TextRun run, Color color, std::optional<Rect> clip = {}, ObjectId source = {});
    void AddText(SortKey key, std::string_view font, float pixelSize, std::string_view text, Vector2 topLeft,
                 Color color, std::optional<Rect> clip = {}, ObjectId source = {});

    // Stable: ties keep the hierarchy order.
    void Sort();

    std::span<const DrawEntry> Entries() const { return _entries; }
    std::size_t Size() const { return _entries.size(); }
    std::span<const Vertex> VerticesOf(const DrawEntry& entry) const;
    std::string_view TextureOf(const DrawEntry& entry) const;  // empty for a solid colour
    std::optional<Rect> ClipOf(const DrawEntry& entry) const;
    const TextRun* TextOf(const DrawEntry& entry) const;       // nullptr unless a text entry

    // Textures are numbered once per path for the life of the list, so a
    // backend can keep per-number state between frames.
    std::size_t TextureCount() const { return _texturePaths.size(); }
    std::string_view TexturePath(std::uint32_t texture) const { return _texturePaths.at(texture); }

private:
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };

    DrawEntry& Begin(DrawKind kind, SortKey key, std::string_view texture, const std::optional<Rect>& clip,
                     Color color, ObjectId source);
    std::uint32_t Intern(std::string_view texture);
    std::int32_t ClipIndex(const std::optional<Rect>& clip);

    std::vector<DrawEntry> _entries;
    std::vector<DrawEntry> _sortScratch;
    std::vector<Vertex> _vertices;
    std::vector<Rect> _clips;
    std::vector<TextRun> _texts;
    std::size_t _textCount = 0;  // runs of this frame
    std::vector<std::string> _texturePaths;
    std::unordered_map<std::string, std::uint32_t, PathHash, std::equal_to<>> _textureIds;
};

} // namespace pk
