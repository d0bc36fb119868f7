/*
 * Derives the column and row counts from the number of children, the constraint and the space
 * inside the padding, then gives each child one cell. Offsets run right and down from the group's
 * top-left corner, as Place expects.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Rounds up for positive b: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }
} // namespace

void GridLayoutGroup::Arrange() {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    const std::vector<RectTransform*>& children = LayoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    Rect box = self->rect();
    float innerW = box.width - padding.left - padding.right, innerH = box.height - padding.top - padding.bottom;
    int fixed = std::max(constraintCount, 1);

    // Columns and rows of the grid.
    int columns = 1, rows = 1;
    auto fitting = [](float inner, float cell, float gap) {
        // n cells have only n - 1 gaps, so one gap is added before dividing: 320 wide with cells
        // of 100 and gaps of 10 gives 330 / 110 = 3. The small term absorbs float rounding at an
        // exact fit.
        return std::max(1, static_cast<int>(std::floor((inner + gap + 1e-3f) / (cell + gap))));
    };
    if (constraint == Constraint::FixedColumnCount) {
        // Capped at n so that alignment measures only columns in use.
        columns = std::min(fixed, n);
        rows = CeilDiv(n, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::min(fixed, n);
        columns = CeilDiv(n, rows);
    } else if (startAxis == Axis::Horizontal) {
        columns = std::min(fitting(innerW, cellSize.x, spacing.x), n);
        rows = CeilDiv(n, columns);
    } else {
        rows = std::min(fitting(innerH, cellSize.y, spacing.y), n);
        columns = CeilDiv(n, rows);
    }

    float gridW = columns * cellSize.x + (columns - 1) * spacing.x;
    float gridH = rows * cellSize.y + (rows - 1) * spacing.y;
    float startX = padding.left + (innerW - gridW) * AlignX(childAlignment);
    float startY = padding.top + (innerH - gridH) * AlignY(childAlignment);
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // With 3 columns filled by rows, child 4 lands in column 1, row 1. The corner flips below
        // mirror that cell without changing the fill order.
        int column = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        if (fromRight) column = columns - 1 - column;
        if (fromBottom) row = rows - 1 - row;
        Place(*children[static_cast<std::size_t>(i)], startX + column * (cellSize.x + spacing.x),
              startY + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

} // namespace engine
