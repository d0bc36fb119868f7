#pragma once
// TurnAction: turns a placed object to an orientation (quarter turns, taken
// mod 4) where it stands. Check: UnknownObject, Unchanged when it already
// faces that way, then the park's Fits for the turned footprint, ignoring
// the object's own squares. Apply returns the action that turns it back.
#include "game/board/ActionResult.h"
#include "game/board/ParkModel.h"

namespace Marrowick::Wildmere {

class Grid;

struct TurnAction {
    ObjectId id = 0;
    int orientation = 0;

    ActionResult Check(const ParkModel& park) const;
    TurnAction Apply(Grid& grid) const;
};

} // namespace Marrowick::Wildmere
