/*
 * Sizes a rectangle along one axis at a time to the minimum or preferred size that LayoutUtility
 * reports for its object, leaving an unconstrained axis as it is.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace pk {

void ContentSizeFitter::Awake() { RectTransform::Of(Owner()); }

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    const FitMode mode = _fit[axis];
    if (mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::MinSize(Owner(), axis) : LayoutUtility::PreferredSize(Owner(), axis);
    RectTransform::Of(Owner()).SetSizeWithCurrentAnchors(axis, size);
}

} // namespace pk
