#pragma once
// ParkEditor: runs park actions on a board and keeps its history. Every
// change to the park goes through here: Do checks the action against the
// park model and, only when it passes, applies it and records it with its
// undoing action as one gesture of the board's history (Grid::revert()).
// The brush paints one square at a time (PaintInStroke) and its whole
// stroke is one gesture, closed by EndStroke; Undo and Redo walk the
// history. A refused action changes nothing and records nothing.
//
// The forms without a board act on the open one (Grid::instance()) and
// answer NoPark (or false) without it.
#include "game/construction/ParkAction.h"

namespace Marrowick::Wildmere {

class Grid;

class ParkEditor {
public:
    static ActionResult Check(const Grid& grid, const ParkAction& action);
    static ActionResult Do(Grid& grid, ParkAction action);
    static ActionResult Do(ParkAction action);

    /// Paints one square as part of the stroke under way (starting one if
    /// none is); refusals as PaintAction::CheckSquare.
    static ActionResult PaintInStroke(Grid& grid, const PaintAction::Square& square);
    /// Ends the stroke under way, if any.
    static void EndStroke(Grid& grid);

    /// Steps back over the latest gesture / forward over the next one; false when there is none.
    static bool Undo(Grid& grid);
    static bool Redo(Grid& grid);
    static bool Undo();
    static bool Redo();

    /// Turns the open park's light to night or back to day (a LightAction);
    /// with no board open, only the scene's day cycle switches.
    static void SwitchLight();
};

} // namespace Marrowick::Wildmere
