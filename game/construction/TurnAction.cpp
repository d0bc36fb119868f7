#include "game/construction/TurnAction.h"

#include "game/board/Decoration.h"
#include "game/board/Grid.h"

namespace Marrowick::Wildmere {

using Reason = ActionResult::Reason;

namespace {
PlacedObject Turned(const PlacedObject& object, int orientation) {
    PlacedObject turned = object;
    turned.orientation = QuarterTurns(orientation);
    turned.footprint = object.footprint.Turned(turned.orientation - object.orientation);
    return turned;
}
} // namespace

ActionResult TurnAction::Check(const ParkModel& park) const {
    const PlacedObject* object = park.Find(id);
    if (!object) return {Reason::UnknownObject};
    if (object->orientation == QuarterTurns(orientation)) return {Reason::Unchanged};
    return park.Fits(Turned(*object, orientation), id);
}

TurnAction TurnAction::Apply(Grid& grid) const {
    ParkModel& park = grid.park();
    PlacedObject turned = Turned(*park.Find(id), orientation);
    const TurnAction undo{id, park.Remove(id).orientation};
    park.Add(id, std::move(turned));
    if (Decoration* decoration = grid.PlacedDecoration(id)) {
        decoration->Remove();
        decoration->Rotation(orientation, true);
        grid.AddSimpleDecoration(decoration);
    }
    return undo;
}

} // namespace Marrowick::Wildmere
