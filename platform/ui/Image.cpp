/*
 * Draws sprites and textures as quads handed to a UiPainter. Image::Paint chooses a path by type
 * and fill amount: the whole square, a bar, a radial fan or a grid of nine parts; RawImage draws
 * one quad with its own texture rectangle. The square, bar and fan work in unit-square points,
 * from which AddSquarePart derives both position and texture coordinate, so a part shows its own
 * piece of the sprite instead of a squeezed whole. The setters keep the fill values in the ranges
 * the painting relies on.
 */
#include "platform/ui/Image.h"

#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteSize.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace pk {
namespace {
// A point of the unit square (u, v from the bottom-left, 0-1) in local units
// and in texture coordinates (v down).
struct SquareMap {
    struct Rect r;
    Vector2 Local(Vector2 p) const { return {r.x + p.x * r.width, r.y + p.y * r.height}; }
    static Vector2 Uv(Vector2 p) { return {p.x, 1 - p.y}; }
};

void AddSquarePart(UiPainter& painter, const SquareMap& map, const std::array<Vector2, 4>& square, Color color,
                   std::string_view texture, bool greyscale) {
    std::array<Vector2, 4> corners, uv;
    for (std::size_t i = 0; i < 4; ++i) {
        corners[i] = map.Local(square[i]);
        uv[i] = SquareMap::Uv(square[i]);
    }
    painter.AddQuad(corners, uv, color, texture, greyscale);
}
} // namespace

void Image::SetFillOrigin(int origin) {
    // The range depends on the method at the time of the call, so the fill method has to be set
    // before the origin. A refused origin leaves the old one in place.
    const int last = _fillMethod == FillMethod::Radial360 ? 3 : 1;
    if (origin < 0 || origin > last) {
        Log::Error("ui: fill origin " + std::to_string(origin) + " does not exist for this fill method");
        return;
    }
    _fillOrigin = origin;
}

// NaN fails every comparison, so it would pass through clamp and then through both the empty and
// the full test in Paint; it becomes 0 here.
void Image::SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

bool Image::SetNativeSize() {
    const auto size = _sprite.empty() ? std::nullopt : SpriteNativeSize(_sprite);
    if (!size) {
        Log::Error("ui: \"" + Owner().Name() + "\" has no sprite of known size (\"" + _sprite + "\")");
        return false;
    }
    RectTransform& rect = GetRectTransform();
    rect.SetSizeWithCurrentAnchors(0, size->x);
    rect.SetSizeWithCurrentAnchors(1, size->y);
    return true;
}

float Image::PreferredSize(int axis) const {
    if (_sprite.empty()) return 0;
    const auto size = SpriteNativeSize(_sprite);
    // An unknown size gives 0, not a negative value, so to layout it counts as an opinion and not
    // as none.
    return size ? AxisOf(*size, axis) : 0;
}

void Image::Paint(UiPainter& painter) const {
    if (_type == Type::Sliced) return PaintSliced(painter);
    if (_type == Type::Filled && _fillAmount <= 0) return;
    // A full fill needs no cutting, whatever the method, so it takes the same single quad as a
    // simple image. Past this point the amount is strictly between 0 and 1.
    if (_type == Type::Simple || _fillAmount >= 1) {
        const SquareMap map{GetRectTransform().GetRect()};
        AddSquarePart(painter, map, {{{0, 1}, {1, 1}, {1, 0}, {0, 0}}}, GetColor(), _sprite, _greyscale);
        return;
    }
    if (_fillMethod == FillMethod::Radial360) PaintRadial(painter);
    else PaintBar(painter);
}

void Image::PaintBar(UiPainter& painter) const {
    const SquareMap map{GetRectTransform().GetRect()};
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    const bool fromFar = _fillOrigin == 1;  // right, or top
    if (_fillMethod == FillMethod::Horizontal) {
        // The far edge stays at 1 and the near one moves: 0.3 from the right gives u from 0.7 to
        // 1.
        if (fromFar) u0 = 1 - _fillAmount;
        else u1 = _fillAmount;
    } else {
        if (fromFar) v0 = 1 - _fillAmount;
        else v1 = _fillAmount;
    }
    AddSquarePart(painter, map, {{{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}}}, GetColor(), _sprite, _greyscale);
}

void Image::PaintRadial(UiPainter& painter) const {
    const SquareMap map{GetRectTransform().GetRect()};
    constexpr float kStart[] = {-90, 0, 90, 180};  // bottom, right, top, left; degrees, counter-clockwise
    // The origin indexes the table directly; SetFillOrigin lets nothing outside 0-3 through.
    const float start = kStart[_fillOrigin];
    const float direction = _clockwise ? -1.0f : 1.0f;
    const float sweep = _fillAmount * 360;

    // Where a ray from the centre at an angle leaves the square, in unit-square terms.
    const auto edge = [](float degrees) {
        const double r = degrees * std::numbers::pi / 180.0;
        const float x = static_cast<float>(std::cos(r)), y = static_cast<float>(std::sin(r));
        // Dividing by the larger component pushes the point from the circle out to the square's
        // border: 45 degrees gives (1, 1). Sine and cosine are never both zero, so neither is the
        // divisor.
        const float m = std::max(std::fabs(x), std::fabs(y));
        return Vector2{0.5f + 0.5f * x / m, 0.5f + 0.5f * y / m};
    };
    // Angles swept from the start at which one triangle ends and the next begins. The square's
    // corners inside the sweep must be among them, or a triangle's outer side would cut the corner
    // off.
    std::vector<float> steps{0};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Adding 720 keeps the value positive for fmod. Clockwise from the bottom, the corner at
        // 225 gives -315 + 720 = 405, so 45; a fill of 0.25 then has steps 0, 45, 90 and two
        // triangles covering the bottom-left quarter.
        const float along = std::fmod(((corner - start) * direction) + 720.0f, 360.0f);
        if (along > 0 && along < sweep) steps.push_back(along);
    }
    std::sort(steps.begin(), steps.end());
    // Added after the sort, as every corner kept is below the sweep and the order still holds.
    steps.push_back(sweep);

    const Vector2 centre{0.5f, 0.5f};
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        const Vector2 a = edge(start + direction * steps[i]);
        const Vector2 b = edge(start + direction * steps[i + 1]);
        // A triangle, as a quad whose last two corners meet.
        AddSquarePart(painter, map, {{centre, a, b, b}}, GetColor(), _sprite, _greyscale);
    }
}

void Image::PaintSliced(UiPainter& painter) const {
    const struct Rect r = GetRectTransform().GetRect();
    const auto size = _sprite.empty() ? std::nullopt : SpriteNativeSize(_sprite);
    if (!size || size->x <= 0 || size->y <= 0) {
        // Nothing to slice by: the whole sprite stretched.
        AddSquarePart(painter, SquareMap{r}, {{{0, 1}, {1, 1}, {1, 0}, {0, 0}}}, GetColor(), _sprite, _greyscale);
        return;
    }
    // A rectangle smaller than the two borders shrinks them alike, as the
    // corners would otherwise overlap.
    const float fitX = std::min(1.0f, r.width / std::max(_border.left + _border.right, 1e-6f));
    const float fitY = std::min(1.0f, r.height / std::max(_border.bottom + _border.top, 1e-6f));
    const float xs[4] = {r.x, r.x + _border.left * fitX, r.x + r.width - _border.right * fitX, r.x + r.width};
    const float ys[4] = {r.y, r.y + _border.bottom * fitY, r.y + r.height - _border.top * fitY, r.y + r.height};
    // Texture v runs down from the top.
    const float us[4] = {0, _border.left / size->x, 1 - _border.right / size->x, 1};
    const float vs[4] = {1, 1 - _border.bottom / size->y, _border.top / size->y, 0};
    // The middle column and row stretch, when there are borders to stretch between.
    const bool stretchU = _border.left + _border.right > 0, stretchV = _border.bottom + _border.top > 0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Parts without area are left out; with no borders only the middle one remains and
            // covers the whole rectangle.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            const std::array<Vector2, 4> corners{{{xs[i], ys[j + 1]}, {xs[i + 1], ys[j + 1]}, {xs[i + 1], ys[j]}, {xs[i], ys[j]}}};
            const std::array<Vector2, 4> uv{{{us[i], vs[j + 1]}, {us[i + 1], vs[j + 1]}, {us[i + 1], vs[j]}, {us[i], vs[j]}}};
            // Bit 1 marks stretching across, bit 2 stretching upwards, so the centre of a fully
            // bordered sprite has both.
            const auto stretch = static_cast<Stretch>((i == 1 && stretchU ? 1 : 0) | (j == 1 && stretchV ? 2 : 0));
            painter.AddQuad(corners, uv, GetColor(), _sprite, _greyscale, stretch);
        }
    }
}

void RawImage::Paint(UiPainter& painter) const {
    const struct Rect r = GetRectTransform().GetRect();
    const std::array<Vector2, 4> corners{{{r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}, {r.x, r.y}}};
    // The texture rectangle counts v downwards, so the top corners take its y and the bottom ones
    // y plus height.
    const std::array<Vector2, 4> uv{{{_uv.x, _uv.y}, {_uv.x + _uv.width, _uv.y}, {_uv.x + _uv.width, _uv.y + _uv.height}, {_uv.x, _uv.y + _uv.height}}};
    painter.AddQuad(corners, uv, GetColor(), _texture);
}

} // namespace pk
