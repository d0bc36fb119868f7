/*
 * A placed object's extra value is changed by taking the object out of the park, editing it and
 * adding it back under the same id. Apply relies on Check having found the object.
 */
#include "game/construction/CycleAction.h"

#include "game/board/Grid.h"
#include "game/construction/CyclingDecoration.h"

namespace Marrowick::Wildmere {

using Reason = ActionResult::Reason;

ActionResult CycleAction::Check(const ParkModel& park) const {
    const PlacedObject* object = park.Find(id);
    if (!object) return {Reason::UnknownObject};
    if (object->extra == position) return {Reason::Unchanged};
    return {};
}

CycleAction CycleAction::Apply(Grid& grid) const {
    ParkModel& park = grid.park();
    PlacedObject object = park.Remove(id);
    // The old value must be captured before the next line overwrites it.
    const CycleAction undo{id, object.extra};
    object.extra = position;
    park.Add(id, std::move(object));
    if (auto* cycling = dynamic_cast<CyclingDecoration*>(grid.PlacedDecoration(id))) cycling->ShowPosition(position);
    return undo;
}

} // namespace Marrowick::Wildmere
