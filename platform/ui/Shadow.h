#pragma once

#include "platform/engine/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Vector2.h"

#include <array>
#include <cstddef>

namespace pk {

// The places of an effect's copies: at most four, held by value so that a
// frame's drawing keeps off the heap.
struct EffectOffsets {
    std::array<Vector2, 4> at{};
    std::size_t count = 0;
    const Vector2* begin() const { return at.data(); }
    const Vector2* end() const { return at.data() + count; }
};

// A copy of the graphic on the same object, shifted by the effect distance
// (local units) and drawn beneath it in the effect colour.
class Shadow : public Component {
public:
    Color EffectColor() const { return _color; }
    void SetEffectColor(Color color) { _color = color; }
    Vector2 EffectDistance() const { return _distance; }
    void SetEffectDistance(Vector2 distance) { _distance = distance; }
    // The copy's alpha is the effect colour's times the graphic's.
    bool UseGraphicAlpha() const { return _useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value) { _useGraphicAlpha = value; }

    // Where the copies go.
    virtual EffectOffsets Offsets() const { return {{_distance}, 1}; }

private:
    Color _color{0, 0, 0, 0.5f};
    Vector2 _distance{1, -1};
    bool _useGraphicAlpha = true;
};

// Four copies, one towards each diagonal, which ring the graphic.
class Outline : public Shadow {
public:
    EffectOffsets Offsets() const override;
};

} // namespace pk
