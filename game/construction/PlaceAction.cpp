/*
 * Turns a template into a placed object in both the park model and the scene. Make fills in the
 * record that Check tests and Apply adds to the model; Show then supplies the scene object, and
 * ShowPlaced ties it to the same id. Apply relies on a passed Check, as it dereferences the object
 * and the template.
 */
#include "game/construction/PlaceAction.h"

#include <utility>

#include "engine/assets/Prefab.h"
#include "engine/core/SceneObject.h"
#include "game/board/Decoration.h"
#include "game/board/DecorationTemplate.h"
#include "game/board/Grid.h"
#include "game/construction/RemoveAction.h"

namespace Marrowick::Wildmere {

using Reason = ActionResult::Reason;

namespace {
/// The scene object that shows `action`'s object at its place: the given view
/// when it is still there, else a new instance of the template.
Decoration* Show(Grid& grid, const PlaceAction& action) {
    const PlacedObject& o = *action.object;
    Decoration* view = action.view.get();
    // A view already being destroyed may still be reachable, but would vanish soon after being
    // placed, so a new instance is made.
    if (!view || view->sceneObject().destroying()) {
        return grid.InstantiateDecoration(*action.prefab, IVector2::Make(o.tile.x, o.tile.y), o.square, o.orientation,
                                          o.extra);
    }
    // The view leaves its tiles while its fields still name the old position.
    view->Remove();
    view->tileID = IVector2::Make(o.tile.x, o.tile.y);
    view->squareID = o.square;
    view->Rotation(o.orientation, true);
    return view;
}
} // namespace

PlaceAction PlaceAction::Make(std::shared_ptr<const engine::Prefab> prefab, TileCoord tile, engine::Vector2 square,
                              int orientation, int extra) {
    PlaceAction action;
    if (prefab) action.object = DecorationTemplate::Read(*prefab);
    if (action.object) {
        PlacedObject& o = *action.object;
        o.tile = tile;
        o.square = square;
        // The footprint is turned by the normalised value: orientation 5 becomes 1, and a 2 by 3
        // template stands as 3 by 2.
        o.orientation = QuarterTurns(orientation);
        o.extra = extra;
        o.footprint = o.footprint.Turned(o.orientation);
    }
    action.prefab = std::move(prefab);
    return action;
}

ActionResult PlaceAction::Check(const ParkModel& park) const {
    if (!prefab || !object) return {Reason::UnknownTemplate};
    return park.Fits(*object);
}

RemoveAction PlaceAction::Apply(Grid& grid) const {
    // A nonzero id is kept, so an object put back by undo remains the one that other history
    // entries name.
    const ObjectId placed = id != 0 ? id : grid.park().nextId();
    grid.park().Add(placed, *object);
    Decoration* decoration = Show(grid, *this);
    if (decoration) {
        grid.AddSimpleDecoration(decoration);
        decoration->_wasPlaced = true;
    }
    // The id is registered even when no scene object could be made; the object then stands in the
    // model alone.
    grid.ShowPlaced(placed, decoration, prefab);
    return {placed};
}

} // namespace Marrowick::Wildmere
