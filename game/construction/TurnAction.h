#pragma once
// TurnAction: turns a placed object to an orientation (quarter turns, taken
// mod 4) about its centre. A turn that swaps an odd side for an even one
// moves the centre half a square (down on a side that becomes odd, up on one
// that becomes even) so it stays on the squares; turning back moves it back.
// Check: UnknownObject, Unchanged when it already faces that way, then the
// park's Fits for the turned object, ignoring its own squares. Apply returns
// the action that turns it back.
#include "game/board/ActionResult.h"
#include "game/board/ParkModel.h"

namespace Marrowick::Wildmere {

class Grid;

struct TurnAction {
    ObjectId id = 0;
    int orientation = 0;

    /// `object` as this turn leaves it.
    PlacedObject Turned(const PlacedObject& object) const;
    ActionResult Check(const ParkModel& park) const;
    TurnAction Apply(Grid& grid) const;
};

} // namespace Marrowick::Wildmere
