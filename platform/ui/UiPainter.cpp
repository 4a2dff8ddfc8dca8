/*
 * Records a graphic's quads and texts in local coordinates, then Draw transforms, colours and
 * clips them into the draw list. Drawing does not use up the shapes, so the same ones can be drawn
 * again between BeginEffect and EndEffect, shifted and recoloured. The buffers come from outside
 * and their slots are reused, with counters marking how many are in use.
 */
#include "platform/ui/UiPainter.h"

#include "platform/ui/RectTransform.h"

#include <cmath>
#include <numbers>

namespace pk {

// Text is scaled by the vertical scale alone, taken here once. Two painters cannot record into the
// same buffers at once, since this clears the vertices.
UiPainter::UiPainter(Buffers& buffers, DrawList& list, const RectTransform& rect, SortKey key, float groupAlpha,
                     std::optional<Rect> clip, ObjectId source)
    : _list(list), _toScreen(LocalToWorld(rect)), _key(key), _groupAlpha(groupAlpha), _clip(clip), _source(source),
      _pixelScale(std::fabs(rect.LossyScale().y)), _buffers(buffers) {
    _buffers.vertices.clear();
}

// Maps x to a * x + c * y + tx and y to b * x + d * y + ty. Walking from the rectangle up to the
// root, each level's map is applied after those below it: a child at x = 10 under a parent at 100
// with scale 2 lands at 2 * 10 + 100 = 120.
UiPainter::Affine UiPainter::LocalToWorld(const RectTransform& rect) {
    Affine m;
    for (const Transform* t = &rect; t != nullptr; t = t->Parent()) {
        // Parent-side map of this level: turn after scale, then move.
        const double r = static_cast<double>(t->LocalRotation()) * std::numbers::pi / 180.0;
        const float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
        const Vector3 s = t->LocalScale(), p = t->LocalPosition();
        const Affine l{cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
        m = {l.a * m.a + l.c * m.b, l.b * m.a + l.d * m.b, l.a * m.c + l.c * m.d, l.b * m.c + l.d * m.d,
             l.a * m.tx + l.c * m.ty + l.tx, l.b * m.tx + l.d * m.ty + l.ty};
    }
    return m;
}

Vector2 UiPainter::ToScreen(Vector2 local) const {
    // The offset is added before the transform, so an effect's shift turns and scales with the
    // rectangle.
    const float x = local.x + _offset.x, y = local.y + _offset.y;
    return {_toScreen.a * x + _toScreen.c * y + _toScreen.tx, _toScreen.b * x + _toScreen.d * y + _toScreen.ty};
}

// An effect's colour replaces the shape's own, keeping its alpha as a factor if asked; the group's
// alpha applies either way. Shape, effect and group alphas of 0.5 give 0.125.
Color UiPainter::Final(Color color) const {
    Color c = color;
    if (_effectColor) c = {_effectColor->r, _effectColor->g, _effectColor->b, _effectColor->a * (_useShapeAlpha ? color.a : 1)};
    c.a *= _groupAlpha;
    return c;
}

void UiPainter::AddQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uv, Color color,
                        std::string_view texture, bool greyscale, Stretch stretch) {
    Shape& shape = NextShape();
    shape.texture.assign(texture);
    shape.greyscale = greyscale;
    shape.stretch = stretch;
    shape.text = -1;
    // An index rather than a pointer, as the vertex vector may move when it grows.
    shape.firstVertex = _buffers.vertices.size();
    for (std::size_t i = 0; i < 4; ++i) _buffers.vertices.push_back({corners[i], uv[i], color});
}

void UiPainter::AddText(Vector2 topLeft, float size, const std::string& fontFile, const std::string& text, Color color) {
    if (text.empty()) return;
    Shape& shape = NextShape();
    // For text the texture field carries the font file, which DrawText passes on.
    shape.texture.assign(fontFile);
    shape.greyscale = false;
    shape.text = static_cast<std::int32_t>(_textCount);
    shape.firstVertex = 0;
    if (_textCount == _buffers.texts.size()) _buffers.texts.emplace_back();
    TextShape& t = _buffers.texts[_textCount++];
    t.topLeft = topLeft;
    t.size = size;
    t.text.assign(text);
    t.color = color;
}

// A reused slot still holds its previous values, so callers must set the fields that drawing
// reads. The reference lasts only until the next call, which may grow the vector.
UiPainter::Shape& UiPainter::NextShape() {
    if (_shapeCount == _buffers.shapes.size()) _buffers.shapes.emplace_back();
    return _buffers.shapes[_shapeCount++];
}

void UiPainter::Draw() {
    for (std::size_t i = 0; i < _shapeCount; ++i) {
        const Shape& shape = _buffers.shapes[i];
        if (shape.text < 0) DrawQuad(shape);
        else DrawText(shape);
    }
}

void UiPainter::DrawQuad(const Shape& shape) {
    // A modifier that dropped vertices leaves no whole quad here.
    const std::vector<Vertex>& vertices = _buffers.vertices;
    if (shape.firstVertex + 4 > vertices.size()) return;
    Quad quad;
    std::array<Color, 4> colors;
    bool visible = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vertex& v = vertices[shape.firstVertex + i];
        quad.corners[i] = ToScreen(v.position);
        quad.uv[i] = v.uv;
        colors[i] = Final(v.color);
        visible = visible || colors[i].a > 0;
    }
    // Skipped only when all four corners are fully transparent; a gradient fading to nothing is
    // still drawn.
    if (!visible) return;
    quad.color = colors[0];
    // Corner colours are set only when they differ; otherwise the single colour stands for all
    // four.
    if (colors[1] != colors[0] || colors[2] != colors[0] || colors[3] != colors[0]) quad.cornerColors = colors;
    quad.texture = shape.texture;
    quad.clip = _clip;
    quad.greyscale = shape.greyscale;
    quad.stretch = shape.stretch;
    _list.AddQuad(_key, quad, _source);
    ++_added;
}

void UiPainter::DrawText(const Shape& shape) {
    const TextShape& t = _buffers.texts[static_cast<std::size_t>(shape.text)];
    const Color c = Final(t.color);
    if (c.a <= 0) return;
    // The anchor point gets the full transform, but the size only the scale: 14 at a scale of 2 is
    // drawn at 28.
    _list.AddText(_key, shape.texture, t.size * _pixelScale, t.text, ToScreen(t.topLeft), c, _clip, _source);
    ++_added;
}

// Takes effect when Draw runs, on shapes already recorded, because ToScreen and Final read these
// values then.
void UiPainter::BeginEffect(Vector2 offset, Color color, bool useShapeAlpha) {
    _offset = offset;
    _effectColor = color;
    _useShapeAlpha = useShapeAlpha;
}

// Must follow the effect's Draw, or the next one would still be shifted and tinted.
void UiPainter::EndEffect() {
    _offset = {};
    _effectColor.reset();
    _useShapeAlpha = true;
}

} // namespace pk
