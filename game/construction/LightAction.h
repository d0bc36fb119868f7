#pragma once
// LightAction: makes the park's light night or day; the scene's day cycle
// runs its transition (or jumps there when a transition is under way).
// Check: Unchanged when the park already has that light. Apply returns the
// action that switches back.
#include "game/board/ActionResult.h"
#include "game/board/ParkModel.h"

namespace Marrowick::Wildmere {

class Grid;

struct LightAction {
    bool night = false;

    ActionResult Check(const ParkModel& park) const;
    LightAction Apply(Grid& grid) const;
};

} // namespace Marrowick::Wildmere
