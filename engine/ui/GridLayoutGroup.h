#pragma once
// GridLayoutGroup: children in cells of cellSize, filled row by row (or
// column by column) from startCorner. The number of columns comes from the
// constraint: as many as fit (Flexible), or a fixed count of columns or rows.
// The grid as a whole is placed by childAlignment.
#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    /// Canvas units.
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Corner startCorner = Corner::UpperLeft;
    /// Horizontal: fill a row, then the next.
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    /// Columns or rows for the fixed constraints, >= 1.
    int constraintCount = 2;

    void Arrange() override;
};

} // namespace engine
