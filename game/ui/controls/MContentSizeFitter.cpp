/*
 * Fits its object to its minimum or preferred size, one axis per call, then tells a listener which
 * rect and axis changed.
 */
#include "game/ui/controls/MContentSizeFitter.h"

#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

float MContentSizeFitter::GetMaxSize(float size, int axis) const {
    const float max = pk::AxisOf(maxSize, axis);
    // A preferred 300 with a maximum of 200 gives 200. Sizes fitted by MinSize do not pass through
    // here.
    return max != 0 ? std::min(size, max) : size;
}

pk::RectTransform& MContentSizeFitter::RectOf() {
    if (m_Rect == nullptr) m_Rect = &pk::RectTransform::Of(Owner());
    return *m_Rect;
}

void MContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    const FitMode mode = axis == 0 ? HorizontalFit() : VerticalFit();
    if (mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? pk::LayoutUtility::MinSize(Owner(), axis)
                                                : GetMaxSize(pk::LayoutUtility::PreferredSize(Owner(), axis), axis);
    pk::RectTransform& rect = RectOf();
    rect.SetSizeWithCurrentAnchors(axis, size);
    // Comes after the resize, so the listener reads the new size.
    ActionExtend::InvokeSafe(_fittingAlongAxisFinish, rect, axis);
}
