#pragma once
// MoveAction: carries a placed object to another place on the park, keeping
// its id, orientation and extra data (a drag and drop of a placed object).
// Check: UnknownObject when no object has the id, Unchanged when it already
// stands there, then the park's Fits for the moved object, ignoring its own
// squares (Misaligned, OffBoard, Occupied, UnsuitableGround). Apply moves
// the model and the scene object and returns the action that moves it back.
#include "game/board/ActionResult.h"
#include "game/board/ParkModel.h"

namespace Marrowick::Wildmere {

class Grid;

struct MoveAction {
    ObjectId id = 0;
    /// The new centre: its tile, and the centre inside it in square units.
    TileCoord tile;
    engine::Vector2 square{0, 0};

    /// `object` as this move leaves it.
    PlacedObject Moved(const PlacedObject& object) const;
    ActionResult Check(const ParkModel& park) const;
    MoveAction Apply(Grid& grid) const;
};

} // namespace Marrowick::Wildmere
