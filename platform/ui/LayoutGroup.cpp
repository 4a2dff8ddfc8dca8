/*
 * Shared groundwork for layout groups: gathers the children to place, stores the sizes a subclass
 * works out in CalculateAlongAxis, and turns alignment and padding into positions. Offsets are
 * measured from the group's left and top edges.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace pk {

void LayoutGroup::Awake() { RectTransform::Of(Owner()); }

RectTransform& LayoutGroup::Rect() const { return RectTransform::Of(Owner()); }

void LayoutGroup::CalculateLayoutInput(int axis) {
    // The list is built on the horizontal pass only and reused by the vertical one, so axis 0 has
    // to come first.
    if (axis == 0) {
        _children.clear();
        const SceneObject& owner = Owner();
        for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
            SceneObject& child = owner.Child(i);
            auto* rect = child.TransformAs<RectTransform>();
            if (rect == nullptr || !child.ActiveInHierarchy() || child.IsPendingDestroy() || LayoutElement::Ignored(child))
                continue;
            _children.push_back(rect);
        }
    }
    CalculateAlongAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    _min[axis] = min;
    _preferred[axis] = preferred;
    _flexible[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(_alignment);
    // The alignment's number is read as a three-by-three grid, column by remainder and row by
    // quotient: 5 gives 1 across and 0.5 down.
    return static_cast<float>(axis == 0 ? a % 3 : a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    // In a width of 200 with padding 10 and 10, a centred block of 100 leaves 80 spare and starts
    // at 10 + 40 = 50.
    const float surplus = AxisOf(Rect().Size(), axis) - required;
    return (axis == 0 ? _padding.left : _padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    SetChildAlongAxis(child, axis, position, AxisOf(child.SizeDelta(), axis));
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    // Both axes hang from the top-left corner, as the group measures from there.
    child.SetAnchors({0, 1}, {0, 1});
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position, size);
}

} // namespace pk
