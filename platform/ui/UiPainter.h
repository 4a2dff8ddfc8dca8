#pragma once

#include "platform/engine/EngineObject.h"
#include "platform/render/DrawList.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pk {

class RectTransform;

// What a graphic paints with: shapes in the element's local units become
// draw-list entries in screen pixels, with the canvas's sorting, the canvas
// groups' alpha and the masks' clip. Effects (shadows, outlines) paint the
// same shapes again shifted and recoloured.
class UiPainter {
public:
    UiPainter(DrawList& list, const RectTransform& rect, SortKey key, float groupAlpha, std::optional<Rect> clip,
              ObjectId source);

    // Corners top-left, top-right, bottom-right, bottom-left, in local units.
    void AddQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uv, Color color,
                 std::string_view texture);
    // A run of text whose top-left corner is at a local point; the size is in local units.
    void AddText(Vector2 topLeft, float size, const std::string& fontFile, const std::string& text, Color color);

    // While an effect paints: everything shifts by the local offset and takes
    // the effect's colour (its alpha times the shape's, when useShapeAlpha).
    void BeginEffect(Vector2 offset, Color color, bool useShapeAlpha);
    void EndEffect();

    // Screen pixels per local unit, vertically.
    float PixelScale() const { return _pixelScale; }
    std::size_t Added() const { return _added; }

private:
    Vector2 ToScreen(Vector2 local) const;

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
};

} // namespace pk
