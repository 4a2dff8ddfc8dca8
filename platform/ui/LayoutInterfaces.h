#pragma once

namespace pk {

// Something that tells layout how big it would like to be, per axis (0
// horizontal, 1 vertical). A negative value means "no opinion". Layout asks
// for the horizontal axis first, then for the vertical one, children before
// parents, so a text knows its width before it is asked for its height.
class ILayoutElement {
public:
    virtual void CalculateLayoutInput(int /*axis*/) {}
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int axis) const = 0;
    // Among the elements of one object, the highest priority with an opinion wins.
    virtual int LayoutPriority() const { return 0; }

protected:
    ~ILayoutElement() = default;
};

// Something that sets sizes and positions, per axis, parents before children.
class ILayoutController {
public:
    virtual void SetLayout(int axis) = 0;

protected:
    ~ILayoutController() = default;
};

// A controller of its own rectangle (a size fitter): it runs before the other
// controllers of its object.
class ILayoutSelfController : public ILayoutController {
protected:
    ~ILayoutSelfController() = default;
};

} // namespace pk
