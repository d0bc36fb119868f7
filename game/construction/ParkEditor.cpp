/*
 * Runs park actions against a board and keeps its history in step with the park. Do checks an
 * action, applies it and passes the action and its inverse to the board's ReversOption; Undo and
 * Redo take an entry from there, run one half through ApplyStep and then move the history's
 * position. PaintInStroke instead grows a single open entry square by square, so the other
 * operations call EndStroke before they touch the history.
 */
#include "game/construction/ParkEditor.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "game/board/Grid.h"
#include "game/camera/DayCycleManager.h"
#include "game/construction/ReversOption.h"

namespace Marrowick::Wildmere {

namespace {
ActionResult NoPark() { return {ActionResult::Reason::NoPark}; }

/// Checks and applies a history step; a step that no longer fits the park
/// means the history went out of step with it, so it is dropped rather than
/// applied half.
bool ApplyStep(Grid& grid, const ParkAction& step, ParkAction& inverse) {
    const ActionResult result = Check(step, grid.park());
    if (!result.ok()) {
        // The message is built before Clear, which destroys the entry that step and inverse refer
        // to; neither may be read after it.
        engine::Log::Error(std::string("Undo history no longer matches the park (") + ActionResult::Name(result.reason) +
                           "); it is cleared.");
        grid.revert().Clear();
        return false;
    }
    // The inverse replaces the other half of the gesture. Undoing a placement, for example, stores
    // the PlaceAction that RemoveAction returns, so the redo has the same id but no longer names a
    // view.
    inverse = Apply(step, grid);
    return true;
}
} // namespace

ActionResult ParkEditor::Check(const Grid& grid, const ParkAction& action) {
    // The qualified name reaches the free Check; inside the class the plain name finds only this
    // member, which takes the Grid first.
    return Marrowick::Wildmere::Check(action, grid.park());
}

ActionResult ParkEditor::Do(Grid& grid, ParkAction action) {
    // An open stroke is closed even if the action is then refused, because its entry must be
    // finished before another can follow it.
    EndStroke(grid);
    const ActionResult result = Check(grid, action);
    if (!result.ok()) return result;
    // A new object's id is fixed now, so redoing it later gives it the same one.
    if (auto* place = std::get_if<PlaceAction>(&action); place && place->id == 0) place->id = grid.park().nextId();
    ParkAction undo = Apply(action, grid);
    // Apply has to run before this line, since action is moved into the history here. With
    // recording off the park still changes, but no undo is kept.
    if (grid.revert().isRecording()) grid.revert().Record(std::move(action), std::move(undo));
    return result;
}

ActionResult ParkEditor::Do(ParkAction action) {
    Grid* grid = Grid::instance();
    return grid ? Do(*grid, std::move(action)) : NoPark();
}

ActionResult ParkEditor::PaintInStroke(Grid& grid, const PaintAction::Square& square) {
    const ActionResult result = PaintAction::CheckSquare(grid.park(), square);
    if (!result.ok()) return result;
    ReversOption& history = grid.revert();
    if (!history.isRecording()) {
        PaintAction ignored;
        PaintAction::ApplySquare(grid, square, ignored);
        return result;
    }
    if (!history.strokeOpen()) {
        // The first square of a stroke records an empty pair, which also drops the redo entries;
        // later squares extend the same pair.
        history.Record(PaintAction{}, PaintAction{});
        history.setStrokeOpen(true);
    }
    ReversOption::Gesture& stroke = *history.latest();
    PaintAction::ApplySquare(grid, square, std::get<PaintAction>(stroke.undo));
    std::get<PaintAction>(stroke.done).squares.push_back(square);
    return result;
}

void ParkEditor::EndStroke(Grid& grid) {
    ReversOption& history = grid.revert();
    if (!history.strokeOpen()) return;
    // Clearing the flag makes a second call harmless: reversing twice would restore painting
    // order. The order matters when a stroke crosses a square twice, since the earliest look must
    // be restored last.
    history.setStrokeOpen(false);
    // Undone last square first.
    auto& undo = std::get<PaintAction>(history.latest()->undo).squares;
    std::reverse(undo.begin(), undo.end());
}

bool ParkEditor::Undo(Grid& grid) {
    EndStroke(grid);
    ReversOption::Gesture* gesture = grid.revert().latest();
    // A failed step has already emptied the history, so StepBack is reached only after a
    // successful one.
    if (!gesture || !ApplyStep(grid, gesture->undo, gesture->done)) return false;
    grid.revert().StepBack();
    return true;
}

bool ParkEditor::Redo(Grid& grid) {
    // Painting has already dropped the entries ahead, so a redo during a stroke finds no next
    // gesture and returns false.
    EndStroke(grid);
    ReversOption::Gesture* gesture = grid.revert().next();
    if (!gesture || !ApplyStep(grid, gesture->done, gesture->undo)) return false;
    grid.revert().StepForward();
    return true;
}

bool ParkEditor::Undo() {
    Grid* grid = Grid::instance();
    return grid && Undo(*grid);
}

bool ParkEditor::Redo() {
    Grid* grid = Grid::instance();
    return grid && Redo(*grid);
}

void ParkEditor::SwitchLight() {
    if (Grid* grid = Grid::instance()) {
        // The target is the opposite of the park's own night flag, and going through Do makes the
        // switch undoable like other actions.
        Do(*grid, LightAction{!grid->park().night()});
    } else if (DayCycleManager* light = DayCycleManager::instance()) {
        light->Switch();
    }
}

} // namespace Marrowick::Wildmere
