/*
 * Turns a placed object about its centre. Turned computes the resulting record without touching
 * the park, so Check can test the same placement that Apply carries out. Apply then updates the
 * scene object and the model under the unchanged id.
 */
#include "game/construction/TurnAction.h"

#include <cmath>

#include "game/board/Decoration.h"
#include "game/board/Grid.h"

namespace Marrowick::Wildmere {

using Reason = ActionResult::Reason;

namespace {
/// The centre coordinate moved onto the squares of a side of `size`.
float Realigned(float centre, int size) {
    // An odd side is centred on a square, a whole number, and an even side between two, a half.
    // Centre 4 becomes 4.5 for size 2, and 4.5 returns to 4 for size 3.
    const bool whole = centre == std::floor(centre);
    if (size % 2 == 0) return whole ? centre + 0.5f : centre;
    return whole ? centre : centre - 0.5f;
}
} // namespace

PlacedObject TurnAction::Turned(const PlacedObject& object) const {
    PlacedObject turned = object;
    turned.orientation = QuarterTurns(orientation);
    // The stored footprint is already turned, so only the difference is applied; going from 3 to 0
    // gives -3.
    turned.footprint = object.footprint.Turned(turned.orientation - object.orientation);
    const engine::Vector2 centre = object.centre();
    const engine::Vector2 moved{Realigned(centre.x, turned.footprint.width), Realigned(centre.y, turned.footprint.height)};
    // The tile holding the centre, and the centre inside it (square units).
    const float hx = turned.footprint.width % 2 == 0 ? 0.5f : 0.0f;
    const float hy = turned.footprint.height % 2 == 0 ? 0.5f : 0.0f;
    // The added half makes the value whole before rounding: 4.5 on an even side gives square 5. If
    // that tile's corner is 3, the centre inside it is 1.5.
    const GlobalSquare g{engine::math::RoundToInt(moved.x + hx), engine::math::RoundToInt(moved.y + hy)};
    turned.tile = Board::TileOf(g);
    const GlobalSquare corner = Board::ToGlobal(turned.tile, {0, 0});
    turned.square = {moved.x - static_cast<float>(corner.x), moved.y - static_cast<float>(corner.y)};
    return turned;
}

ActionResult TurnAction::Check(const ParkModel& park) const {
    const PlacedObject* object = park.Find(id);
    if (!object) return {Reason::UnknownObject};
    if (object->orientation == QuarterTurns(orientation)) return {Reason::Unchanged};
    return park.Fits(Turned(*object), id);
}

TurnAction TurnAction::Apply(Grid& grid) const {
    ParkModel& park = grid.park();
    // Computed while the model still holds the object; Remove then hands back the old record,
    // whose orientation the undo needs.
    PlacedObject turned = Turned(*park.Find(id));
    const TurnAction undo{id, park.Remove(id).orientation};
    if (Decoration* decoration = grid.PlacedDecoration(id)) {
        decoration->Remove();
        decoration->Rotation(orientation, true);
        decoration->tileID = IVector2::Make(turned.tile.x, turned.tile.y);
        decoration->squareID = turned.square;
        grid.AddSimpleDecoration(decoration);
    }
    // Moves turned away, so the scene object must have read it before.
    park.Add(id, std::move(turned));
    return undo;
}

} // namespace Marrowick::Wildmere
