/*
 * Measures a grid and places its children in equal cells. CalculateAlongAxis reports the size
 * wanted on one axis, and SetLayout sizes the children in the horizontal pass and positions them
 * in the vertical one. Axis 0 has to be laid out before axis 1 is measured, because a flexible
 * grid derives its rows from the width it has by then.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace pk {
namespace {
// Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }
} // namespace

void GridLayoutGroup::SetConstraintCount(int count) {
    // The count is used as a divisor, so zero must not be stored; a refused call keeps the old
    // count.
    if (count < 1) {
        Log::Error("ui: a grid's constraint count must be at least 1, not " + std::to_string(count));
        return;
    }
    _count = count;
}

void GridLayoutGroup::CalculateAlongAxis(int axis) {
    const Padding p = GetPadding();
    const int n = static_cast<int>(RectChildren().size());
    if (axis == 0) {
        int minColumns = 0, preferredColumns = 0;
        if (_constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = _count;
        } else if (_constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(n, _count);
        } else {
            // A flexible grid can shrink to one column but prefers a near square: 10 children ask
            // for 4 columns, the root 3.16 rounded up.
            minColumns = 1;
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
        }
        // Gaps lie only between columns, so one spacing is taken back: 3 columns of 100 with
        // spacing 10 need 330 - 10 = 320 plus padding.
        const auto width = [&](int columns) {
            return p.Horizontal() + (_cell.x + _spacing.x) * static_cast<float>(columns) - _spacing.x;
        };
        SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1, 0);
        return;
    }
    int rows = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(n, _count);
    } else if (_constraint == Constraint::FixedRowCount) {
        rows = _count;
    } else {
        const float width = Rect().Size().x;
        // Adding one spacing makes up for the gap the last column lacks: 320 of room, cells of 100
        // and spacing 10 give 330.001 / 110, so 3 columns. The 0.001 keeps float rounding from
        // dropping a column that just fits.
        const int columns = std::max(1, static_cast<int>(std::floor((width - p.Horizontal() + _spacing.x + 0.001f) / (_cell.x + _spacing.x))));
        rows = CeilDiv(n, columns);
    }
    const float height = p.Vertical() + (_cell.y + _spacing.y) * static_cast<float>(rows) - _spacing.y;
    // Minimum and preferred are the same, as the row count is already settled.
    SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetLayout(int axis) {
    const auto& children = RectChildren();
    if (axis == 0) {
        // Sizes first; positions need both axes and come with the vertical pass.
        for (RectTransform* child : children) {
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(_cell);
        }
        return;
    }
    const int n = static_cast<int>(children.size());
    // The clamps below need an upper bound of at least 1.
    if (n == 0) return;
    const Padding p = GetPadding();
    const Vector2 size = Rect().Size();
    int columns = 1, rows = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        columns = _count;
        if (n > columns) rows = CeilDiv(n, columns);
    } else if (_constraint == Constraint::FixedRowCount) {
        rows = _count;
        if (n > rows) columns = CeilDiv(n, rows);
    } else {
        const auto fit = [](float room, float cell, float gap) {
            return cell + gap <= 0 ? INT_MAX : std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
        };
        columns = fit(size.x - p.Horizontal(), _cell.x, _spacing.x);
        rows = fit(size.y - p.Vertical(), _cell.y, _spacing.y);
    }
    // Relies on the order of the Corner values: odd ones are on the right, those from 2 up are at
    // the bottom.
    const int cornerX = static_cast<int>(_corner) % 2, cornerY = static_cast<int>(_corner) / 2;
    int perLine, actualX, actualY;
    if (_startAxis == StartAxis::Horizontal) {
        perLine = columns;
        // Columns and rows are capped at what the children can fill, so alignment works on the
        // occupied block: 3 children in 5 fixed columns count as 3 columns wide.
        actualX = std::clamp(columns, 1, n);
        actualY = std::clamp(rows, 1, CeilDiv(n, perLine));
    } else {
        perLine = rows;
        actualY = std::clamp(rows, 1, n);
        actualX = std::clamp(columns, 1, CeilDiv(n, perLine));
    }
    const float requiredX = static_cast<float>(actualX) * _cell.x + static_cast<float>(actualX - 1) * _spacing.x;
    const float requiredY = static_cast<float>(actualY) * _cell.y + static_cast<float>(actualY - 1) * _spacing.y;
    const float startX = StartOffset(0, requiredX), startY = StartOffset(1, requiredY);
    for (int i = 0; i < n; ++i) {
        int x = _startAxis == StartAxis::Horizontal ? i % perLine : i / perLine;
        int y = _startAxis == StartAxis::Horizontal ? i / perLine : i % perLine;
        // Mirrors the index for a start on the right: with 3 per line, child 5 is at x 2, y 1, and
        // from the right x becomes 3 - 1 - 2 = 0.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, startX + (_cell.x + _spacing.x) * static_cast<float>(x), _cell.x);
        SetChildAlongAxis(child, 1, startY + (_cell.y + _spacing.y) * static_cast<float>(y), _cell.y);
    }
}

} // namespace pk
