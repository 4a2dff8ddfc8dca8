#pragma once

#include "platform/engine/EngineObject.h"
#include "platform/render/DrawList.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

class RectTransform;

// What a graphic paints with: shapes in the element's local units become
// draw-list entries in screen pixels, with the canvas's sorting, the canvas
// groups' alpha and the masks' clip. Shapes are kept until Draw, so mesh
// modifiers can change the quads' vertices first and effects (shadows,
// outlines) can draw the same shapes again shifted and recoloured.
class UiPainter {
    struct Shape {
        std::string texture;  // the font file, for text
        bool greyscale = false;
        Stretch stretch = Stretch::None;
        std::int32_t text = -1;  // index into the texts; -1 for a quad
        std::size_t firstVertex = 0;
    };
    struct TextShape {
        Vector2 topLeft;
        float size = 0;
        std::string text;
        Color color;
    };

public:
    // Where a painter keeps its shapes. Kept by the caller from one painter to
    // the next, so that painting the same shapes again reuses their storage.
    class Buffers {
        friend class UiPainter;
        std::vector<Shape> shapes;
        std::vector<TextShape> texts;
        std::vector<Vertex> vertices;
    };

    UiPainter(Buffers& buffers, DrawList& list, const RectTransform& rect, SortKey key, float groupAlpha,
              std::optional<Rect> clip, ObjectId source);

    // Corners top-left, top-right, bottom-right, bottom-left, in local units.
    void AddQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uv, Color color,
                 std::string_view texture, bool greyscale = false, Stretch stretch = Stretch::None);
    // A run of text whose top-left corner is at a local point; the size is in local units.
    void AddText(Vector2 topLeft, float size, const std::string& fontFile, const std::string& text, Color color);

    // The kept quads' vertices, four per quad in the order added.
    std::vector<Vertex>& Vertices() { return _buffers.vertices; }
    // Adds the kept shapes to the draw list, through the current effect.
    void Draw();

    // While an effect draws: everything shifts by the local offset and takes
    // the effect's colour (its alpha times the shape's, when useShapeAlpha).
    void BeginEffect(Vector2 offset, Color color, bool useShapeAlpha);
    void EndEffect();

    // Screen pixels per local unit, vertically.
    float PixelScale() const { return _pixelScale; }
    // Entries added to the draw list so far.
    std::size_t Added() const { return _added; }

private:
    Shape& NextShape();
    Vector2 ToScreen(Vector2 local) const;
    void DrawQuad(const Shape& shape);
    void DrawText(const Shape& shape);

    // Local to screen as one affine map, composed once up the parents rather
    // than walked again for every corner.
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    };
    static Affine LocalToWorld(const RectTransform& rect);
    Color Final(Color color) const;

    DrawList& _list;
    Affine _toScreen;
    SortKey _key;
    float _groupAlpha;
    std::optional<Rect> _clip;
    ObjectId _source;
    float _pixelScale;
    Vector2 _offset;
    std::optional<Color> _effectColor;
    bool _useShapeAlpha = true;
    std::size_t _added = 0;
    Buffers& _buffers;
    // Shapes and texts in use; the buffers' entries past them are spare.
    std::size_t _shapeCount = 0;
    std::size_t _textCount = 0;
};

} // namespace pk
