/*
 * Measures and places children in a row or column, one axis at a time. Along the line their sizes
 * add up; across it the largest one counts. CalculateAlongAxis stores the totals that
 * SetChildrenAlongAxis reads back, so an axis must be measured before it is placed. Both take
 * child sizes from ChildSizes, which keeps measuring and placing in agreement.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace pk {

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    // An uncontrolled child has equal minimum and preferred sizes, so shrinking the group never
    // squeezes its slot.
    if (!_control[axis]) {
        min = preferred = AxisOf(child.SizeDelta(), axis);
        flexible = 0;
    } else {
        min = LayoutUtility::MinSize(child.Owner(), axis);
        preferred = LayoutUtility::PreferredSize(child.Owner(), axis);
        flexible = LayoutUtility::FlexibleSize(child.Owner(), axis);
    }
    // Holds for uncontrolled children too: the slot grows, the child keeps its size and is aligned
    // inside the slot.
    if (_expand[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(int axis) {
    const Padding p = GetPadding();
    const float padding = axis == 0 ? p.Horizontal() : p.Vertical();
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // For a column, axis 0 gives true != false, so across; axis 1 gives true != true, so along.
    const bool across = _vertical != (axis == 1);  // the axis runs across the line of children
    for (const RectTransform* child : RectChildren()) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (across) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after every child, one too many: sizes 50 and 70 with spacing 10 make
    // 140, corrected to 130. An empty group added none and stays at its padding.
    if (!across && !RectChildren().empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // Keeps preferred from falling below minimum, so the divisor used for the interpolation is not
    // negative.
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const Padding p = GetPadding();
    const float size = AxisOf(Rect().Size(), axis);
    const float alignment = AlignmentOnAxis(axis);
    const bool across = _vertical != (axis == 1);
    if (across) {
        const float inner = size - (axis == 0 ? p.Horizontal() : p.Vertical());
        for (RectTransform* child : RectChildren()) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, min, preferred, flexible);
            // With inner room 80, minimum 20 and preferred 50, a child gets 50, or 80 if it is
            // flexible. The inner max calls keep the upper bound from dropping below min, which
            // std::clamp requires.
            const float required = std::clamp(inner, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
            const float start = StartOffset(axis, required);
            if (_control[axis]) SetChildAlongAxis(*child, axis, start, required);
            else SetChildAlongAxis(*child, axis, start + (required - AxisOf(child->SizeDelta(), axis)) * alignment);
        }
        return;
    }

    float position = axis == 0 ? p.left : p.top;
    float perFlexible = 0;
    // Room beyond the preferred total goes to the flexible children by share: 60 left over for
    // shares 1 and 2 gives 20 and 40. With no shares it shifts the whole line by the alignment
    // instead.
    const float surplus = size - TotalPreferred(axis);
    if (surplus > 0) {
        if (TotalFlexible(axis) == 0)
            position = StartOffset(axis, TotalPreferred(axis) - (axis == 0 ? p.Horizontal() : p.Vertical()));
        else
            perFlexible = surplus / TotalFlexible(axis);
    }
    // How far children grow from minimum to preferred: totals 100 and 200 in a size of 150 give
    // 0.5, so a child of 20 to 60 gets 40. Equal totals would divide by zero and stay at 0.
    float lerp = 0;
    if (TotalMin(axis) != TotalPreferred(axis))
        lerp = std::clamp((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)), 0.0f, 1.0f);
    for (RectTransform* child : RectChildren()) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        const float childSize = min + (preferred - min) * lerp + flexible * perFlexible;
        if (_control[axis]) SetChildAlongAxis(*child, axis, position, childSize);
        else SetChildAlongAxis(*child, axis, position + (childSize - AxisOf(child->SizeDelta(), axis)) * alignment);
        // Advances by the slot, not by the child's own size, so an uncontrolled child still takes
        // up its full share.
        position += childSize + _spacing;
    }
}

} // namespace pk
