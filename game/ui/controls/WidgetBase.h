#pragma once

#include "platform/engine/Component.h"
#include "platform/render/Vector2.h"

// Scales an element, once when it wakes, by the screen's scale against the
// reference resolution (SceneMgr::scale): its local scale, its size, or both.
class WidgetBase : public pk::Component {
public:
    enum class EnumRule { Uniform = 0, NotUniform = 1 };
    enum class EnumMode { None = 0, ScaleX = 1, ScaleY = 2, ScaleMin = 3, ScaleMax = 4 };

    EnumRule kScaleRule = EnumRule::Uniform;
    EnumMode kScaleMode = EnumMode::None;
    EnumMode kSizeMode = EnumMode::None;

    // (sx, sy) for a mode; std::out_of_range naming "kMode" for a value outside the enumeration.
    pk::Vector2 GetScaleRatio(EnumMode kMode) const;
    void InitScale();
    void InitSize();

protected:
    void Awake() override;
};
