/*
 * Moves an object by taking its record out of the park model, moving its scene decoration if there
 * is one, and putting a copy with the new place back under the same id. Apply repeats none of
 * Check's tests, so Check must have succeeded first.
 */
#include "game/construction/MoveAction.h"

#include <utility>

#include "game/board/Decoration.h"
#include "game/board/Grid.h"

namespace Marrowick::Wildmere {

using Reason = ActionResult::Reason;

PlacedObject MoveAction::Moved(const PlacedObject& object) const {
    PlacedObject moved = object;
    moved.tile = tile;
    moved.square = square;
    return moved;
}

ActionResult MoveAction::Check(const ParkModel& park) const {
    const PlacedObject* object = park.Find(id);
    if (!object) return {Reason::UnknownObject};
    if (object->tile == tile && object->square == square) return {Reason::Unchanged};
    return park.Fits(Moved(*object), id);
}

MoveAction MoveAction::Apply(Grid& grid) const {
    ParkModel& park = grid.park();
    PlacedObject old = park.Remove(id);
    // Built from the removed record, the last holder of the old place once the decoration is
    // changed.
    const MoveAction undo{id, old.tile, old.square};
    if (Decoration* decoration = grid.PlacedDecoration(id)) {
        // A dragged object has already left its tiles; Remove is then a no-op.
        decoration->Remove();
        // AddSimpleDecoration is given no place, so the decoration must carry the new one
        // beforehand.
        decoration->tileID = IVector2::Make(tile.x, tile.y);
        decoration->squareID = square;
        grid.AddSimpleDecoration(decoration);
    }
    park.Add(id, Moved(old));
    return undo;
}

} // namespace Marrowick::Wildmere
