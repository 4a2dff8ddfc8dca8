#pragma once

#include "game/core/util/ActionExtend.h"
#include "platform/render/Vector2.h"
#include "platform/ui/ContentSizeFitter.h"

namespace pk {
class RectTransform;
}

// A size fitter whose preferred size stops at a maximum, and that says when
// it has fitted an axis (a horizontal group of such children re-fits then).
class MContentSizeFitter : public pk::ContentSizeFitter {
public:
    using FittingFinish = Callback<void(pk::RectTransform&, int)>;

    pk::Vector2 maxSize;  // a component of 0: no maximum on that axis

    void SetFittingAlongAxisFinish(FittingFinish finish) { _fittingAlongAxisFinish = std::move(finish); }
    float GetMaxWidth(float size) const { return GetMaxSize(size, 0); }
    float GetMaxHeight(float size) const { return GetMaxSize(size, 1); }
    float GetMaxSize(float size, int axis) const;

protected:
    void HandleSelfFittingAlongAxis(int axis) override;

private:
    pk::RectTransform& RectOf();

    pk::RectTransform* m_Rect = nullptr;
    FittingFinish _fittingAlongAxisFinish;
};
