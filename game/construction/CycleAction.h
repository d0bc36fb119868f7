#pragma once
// CycleAction: sets the extra data of a placed object — the look position of
// a cycling decoration — and shows it. Check: UnknownObject when no object
// has the id, Unchanged when it already has that position. Apply returns
// the action that puts the old position back.
#include "game/board/ActionResult.h"
#include "game/board/ParkModel.h"

namespace Marrowick::Wildmere {

class Grid;

struct CycleAction {
    ObjectId id = 0;
    int position = 0;

    ActionResult Check(const ParkModel& park) const;
    CycleAction Apply(Grid& grid) const;
};

} // namespace Marrowick::Wildmere
