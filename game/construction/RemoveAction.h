#pragma once
// RemoveAction: takes a placed object off the park; its scene object is
// destroyed (it plays its delete sound) and the ground effects come back on
// the squares it freed. Check: UnknownObject when no object has the id.
// Apply returns the action that puts the same object back under the same id.
#include "game/board/ActionResult.h"
#include "game/board/ParkModel.h"

namespace Marrowick::Wildmere {

class Grid;
struct PlaceAction;

struct RemoveAction {
    ObjectId id = 0;

    ActionResult Check(const ParkModel& park) const;
    PlaceAction Apply(Grid& grid) const;
};

} // namespace Marrowick::Wildmere
