#pragma once

#include "platform/render/Vector2.h"
#include "platform/ui/LayoutGroup.h"

namespace pk {

// Children in cells of one size, filling rows (or columns) from a corner.
// The number of columns comes from the width that fits, or is fixed, or
// follows from a fixed number of rows.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return _cell; }
    void SetCellSize(Vector2 size) { _cell = size; }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) { _spacing = spacing; }
    void SetStartCorner(Corner corner) { _corner = corner; }
    void SetStartAxis(StartAxis axis) { _startAxis = axis; }
    void SetConstraint(Constraint constraint) { _constraint = constraint; }
    void SetConstraintCount(int count);  // at least 1, else refused with a logged error

protected:
    void CalculateAlongAxis(int axis) override;
    void SetLayout(int axis) override;

private:
    Vector2 _cell{100, 100};
    Vector2 _spacing;
    Corner _corner = Corner::UpperLeft;
    StartAxis _startAxis = StartAxis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _count = 2;
};

} // namespace pk
