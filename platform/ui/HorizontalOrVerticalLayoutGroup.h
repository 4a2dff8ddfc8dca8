#pragma once

#include "platform/ui/LayoutGroup.h"

namespace pk {

// Children in one row or one column with spacing between them. With child
// control a child is sized from its layout elements (minimum to preferred
// as room allows, then flexible shares of what is left); without it keeps
// its own size. Force-expand gives every child a flexible share of at least 1.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    bool ChildControlWidth() const { return _control[0]; }
    bool ChildControlHeight() const { return _control[1]; }
    void SetChildControl(bool width, bool height) { _control[0] = width, _control[1] = height; }
    bool ChildForceExpandWidth() const { return _expand[0]; }
    bool ChildForceExpandHeight() const { return _expand[1]; }
    void SetChildForceExpand(bool width, bool height) { _expand[0] = width, _expand[1] = height; }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    void CalculateAlongAxis(int axis) override;
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis); }
    void SetChildrenAlongAxis(int axis);
    void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

private:
    bool _vertical;
    float _spacing = 0;
    bool _control[2] = {false, false};
    bool _expand[2] = {true, true};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

} // namespace pk
