#include "platform/ui/UiPainter.h"

#include "platform/ui/RectTransform.h"

#include <cmath>
#include <numbers>

namespace pk {

UiPainter::UiPainter(DrawList& list, const RectTransform& rect, SortKey key, float groupAlpha, std::optional<Rect> clip,
                     ObjectId source)
    : _list(list), _toScreen(LocalToWorld(rect)), _key(key), _groupAlpha(groupAlpha), _clip(clip), _source(source),
      _pixelScale(std::fabs(rect.LossyScale().y)) {}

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
    const float x = local.x + _offset.x, y = local.y + _offset.y;
    return {_toScreen.a * x + _toScreen.c * y + _toScreen.tx, _toScreen.b * x + _toScreen.d * y + _toScreen.ty};
}

Color UiPainter::Final(Color color) const {
    Color c = color;
    if (_effectColor) c = {_effectColor->r, _effectColor->g, _effectColor->b, _effectColor->a * (_useShapeAlpha ? color.a : 1)};
    c.a *= _groupAlpha;
    return c;
}

void UiPainter::AddQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uv, Color color,
                        std::string_view texture) {
    const Color c = Final(color);
    if (c.a <= 0) return;
    Quad quad;
    for (std::size_t i = 0; i < 4; ++i) quad.corners[i] = ToScreen(corners[i]);
    quad.uv = uv;
    quad.color = c;
    quad.texture = texture;
    quad.clip = _clip;
    _list.AddQuad(_key, quad, _source);
    ++_added;
}

void UiPainter::AddText(Vector2 topLeft, float size, const std::string& fontFile, const std::string& text, Color color) {
    const Color c = Final(color);
    if (c.a <= 0 || text.empty()) return;
    _list.AddText(_key, TextRun{fontFile, size * _pixelScale, text, ToScreen(topLeft)}, c, _clip, _source);
    ++_added;
}

void UiPainter::BeginEffect(Vector2 offset, Color color, bool useShapeAlpha) {
    _offset = offset;
    _effectColor = color;
    _useShapeAlpha = useShapeAlpha;
}

void UiPainter::EndEffect() {
    _offset = {};
    _effectColor.reset();
    _useShapeAlpha = true;
}

} // namespace pk
