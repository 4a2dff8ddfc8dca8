#pragma once

#include "platform/engine/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Vector2.h"

#include <vector>

namespace pk {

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
    virtual std::vector<Vector2> Offsets() const { return {_distance}; }

private:
    Color _color{0, 0, 0, 0.5f};
    Vector2 _distance{1, -1};
    bool _useGraphicAlpha = true;
};

// Four copies, one towards each diagonal, which ring the graphic.
class Outline : public Shadow {
public:
    std::vector<Vector2> Offsets() const override;
};

} // namespace pk
