#pragma once
// PaintAction: paints squares of the park, in order — one brush stroke, or
// the undoing of one.
//
// Check: OffBoard when a square lies off the board, UnknownPaint for a paint
// id outside the board's paint table, WaterUnderObject for water over a
// square occupied at level 0, Unchanged when every square already has its
// paint. Apply paints the squares whose paint differs (pixel, colour drawn
// from the palette index given, ground effects) and returns the action that
// puts their old paints back.
#include <vector>

#include "game/board/ActionResult.h"
#include "game/board/BoardCoordinates.h"
#include "game/board/ParkModel.h"

namespace Marrowick::Wildmere {

class Grid;

struct PaintAction {
    struct Square {
        GlobalSquare square;
        ParkModel::SquarePaint paint;
        friend bool operator==(const Square&, const Square&) = default;
    };

    std::vector<Square> squares;

    /// The reason one square cannot take its paint (Unchanged when it already has it).
    static ActionResult CheckSquare(const ParkModel& park, const Square& square);
    ActionResult Check(const ParkModel& park) const;
    /// Paints the squares on `grid` and its park; returns the undoing action.
    PaintAction Apply(Grid& grid) const;
    /// Paints one square and appends its old paint to `undo` (nothing when unchanged).
    static void ApplySquare(Grid& grid, const Square& square, PaintAction& undo);
};

} // namespace Marrowick::Wildmere
