#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/TextLayout.h"

#include <vector>

namespace pk {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

// Base of the layout groups: places the active children (those not ignoring
// layout) inside its rectangle less the padding, and tells its own parent
// how big that arrangement wants to be. Children are pinned to the group's
// top-left corner while placed.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    Padding GetPadding() const { return _padding; }
    void SetPadding(Padding padding) { _padding = padding; }
    TextAnchor ChildAlignment() const { return _alignment; }
    void SetChildAlignment(TextAnchor alignment) { _alignment = alignment; }

    void CalculateLayoutInput(int axis) override;
    float MinSize(int axis) const override { return _min[axis]; }
    float PreferredSize(int axis) const override { return _preferred[axis]; }
    float FlexibleSize(int axis) const override { return _flexible[axis]; }

protected:
    void Awake() override;
    virtual void CalculateAlongAxis(int axis) = 0;

    RectTransform& Rect() const;
    // The children it places, in order; refreshed on each horizontal calculation.
    const std::vector<RectTransform*>& RectChildren() const { return _children; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float TotalMin(int axis) const { return _min[axis]; }
    float TotalPreferred(int axis) const { return _preferred[axis]; }
    float TotalFlexible(int axis) const { return _flexible[axis]; }
    // 0, 0.5 or 1: where the alignment puts spare room on an axis.
    float AlignmentOnAxis(int axis) const;
    // Where a block of that size (padding left out) starts, from the left or top edge.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);

private:
    Padding _padding;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> _children;
    float _min[2] = {0, 0};
    float _preferred[2] = {0, 0};
    float _flexible[2] = {-1, -1};
};

} // namespace pk
