#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/LayoutInterfaces.h"

namespace pk {

// Sizes its own rectangle, per axis, to what its layout elements ask for:
// the minimum or the preferred size; unconstrained leaves the axis alone.
class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return _fit[0]; }
    FitMode VerticalFit() const { return _fit[1]; }
    void SetHorizontalFit(FitMode mode) { _fit[0] = mode; }
    void SetVerticalFit(FitMode mode) { _fit[1] = mode; }

    void SetLayout(int axis) override { HandleSelfFittingAlongAxis(axis); }

protected:
    void Awake() override;
    // Sets the size with the current anchors; a subclass may cap it or act after it.
    virtual void HandleSelfFittingAlongAxis(int axis);

private:
    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

} // namespace pk
