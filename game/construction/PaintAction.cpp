/*
 * Tests and paints a list of squares, keeping the park model and the drawn ground in step. Check
 * compares every square with the park as it stands before painting, while Apply compares each with
 * what the earlier squares in the list left behind.
 */
#include "game/construction/PaintAction.h"

#include <algorithm>

#include "game/board/Grid.h"
#include "game/construction/PaintGrid.h"

namespace Marrowick::Wildmere {

using Reason = ActionResult::Reason;

ActionResult PaintAction::CheckSquare(const ParkModel& park, const Square& square) {
    // The colour index plays no part in the test, so PaintGrid can pass -1 before it has drawn a
    // colour.
    const int paint = square.paint.paint;
    if (!Board::OnBoard(square.square)) return {Reason::OffBoard};
    if (paint < 0 || paint >= park.paintCount()) return {Reason::UnknownPaint};
    // Water never goes under an object.
    if (paint == GameSettings::waterColor && park.OccupantAt(square.square, 0) != 0) return {Reason::WaterUnderObject};
    if (park.PaintAt(square.square).paint == paint) return {Reason::Unchanged};
    return {};
}

ActionResult PaintAction::Check(const ParkModel& park) const {
    bool changes = false;
    for (const Square& square : squares) {
        const ActionResult result = CheckSquare(park, square);
        // Skipped before the ok() test, so a stroke may cross squares that already have the paint.
        // An empty list also ends as Unchanged.
        if (result.reason == Reason::Unchanged) continue;
        if (!result.ok()) return result;
        changes = true;
    }
    return changes ? ActionResult{} : ActionResult{Reason::Unchanged};
}

void PaintAction::ApplySquare(Grid& grid, const Square& square, PaintAction& undo) {
    ParkModel& park = grid.park();
    const ParkModel::SquarePaint old = park.PaintAt(square.square);
    // Only the paint id counts: the same paint in another colour changes nothing and leaves no
    // undo entry.
    if (old.paint == square.paint.paint) return;
    park.SetPaint(square.square, square.paint);
    // Without a painter the pixel is still written, but no ground effects are removed or strewn.
    PaintGrid::ShowSquarePaint(grid, PaintGrid::instance(), Board::Vector(Board::TileOf(square.square)),
                               Board::Vector(Board::SquareOf(square.square)), square.paint.paint,
                               square.paint.colorIndex);
    undo.squares.push_back({square.square, old});
}

PaintAction PaintAction::Apply(Grid& grid) const {
    PaintAction undo;
    undo.squares.reserve(squares.size());
    // A square of paint 1 painted 2, then 3, records 1, 2; reversed, the undo paints 2, then 1.
    for (const Square& square : squares) ApplySquare(grid, square, undo);
    // Undone last first, so a square painted twice gets its first paint back.
    std::reverse(undo.squares.begin(), undo.squares.end());
    return undo;
}

} // namespace Marrowick::Wildmere
