#pragma once
// PlaceAction: puts a new object made from a template on the park.
//
// Made from a template with Make (which reads the template's footprint and
// ground rules), or by undoing a removal (which keeps the object's id).
// Check: UnknownTemplate when the template is missing or has no
// Decoration, then the park's Fits (OffBoard, Occupied, UnsuitableGround).
// Apply instantiates the template (or takes the given view), places it on
// the tiles and returns the action that removes it again.
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "game/board/ActionResult.h"
#include "game/board/ParkModel.h"
#include "game/board/PlacedObject.h"

namespace engine {
struct Prefab;
}

namespace Marrowick::Wildmere {

class Decoration;
class Grid;
struct RemoveAction;

struct PlaceAction {
    std::shared_ptr<const engine::Prefab> prefab;
    /// The object as it will stand; empty when the template has no footprint.
    std::optional<PlacedObject> object;
    /// Its id once placed; 0 until ParkEditor gives it a new one.
    ObjectId id = 0;
    /// A scene object of the template already made (one carried from the
    /// build menu) that shows the object once placed; when null or gone,
    /// Apply instantiates the template.
    engine::Ref<Decoration> view;

    /// The action placing template `prefab` with its centre on `tile` at
    /// `square` (square units inside the tile), turned `orientation` quarter
    /// turns, with `extra` data (cycling position, else 0).
    static PlaceAction Make(std::shared_ptr<const engine::Prefab> prefab, TileCoord tile, engine::Vector2 square,
                            int orientation = 0, int extra = 0);
    /// The placed-object record of template `prefab` (its root's Decoration
    /// fields), or empty when it has none.
    static std::optional<PlacedObject> Describe(const engine::Prefab& prefab);

    ActionResult Check(const ParkModel& park) const;
    RemoveAction Apply(Grid& grid) const;
};

} // namespace Marrowick::Wildmere
