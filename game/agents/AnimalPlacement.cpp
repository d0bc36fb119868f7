/*
 * Takes an animal off the board and later puts it down again, while its park record stays where it
 * was in between. Both directions find that record by object identity and switch its walking flag
 * in the navigation map. The return is built as a MoveAction and applied straight to the grid.
 */
#include "game/agents/AnimalPlacement.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/board/Decoration.h"
#include "game/board/Grid.h"
#include "game/construction/MoveAction.h"
#include "game/navigation/MapGenerator.h"

namespace Marrowick::Wildmere {

namespace {

// Searches the park's objects one by one; 0 means the decoration has no record, and both callers
// test for it.
ObjectId PlacedId(const Grid& grid, const Decoration& deco) {
    for (const auto& [id, object] : grid.park().objects())
        if (grid.PlacedDecoration(id) == &deco) return id;
    return 0;
}

} // namespace

engine::Vector2 AnimalPlacement::BlockCentre(const GlobalSquare& corner, int size) {
    // A 1-square block is its own centre; a 2-square block at (4, 6) gives (4.5, 6.5).
    const float half = static_cast<float>(size - 1) * 0.5f;
    return {static_cast<float>(corner.x) + half, static_cast<float>(corner.y) + half};
}

void AnimalPlacement::TakeOff(Decoration& deco) {
    deco.Remove();
    if (const Grid* grid = Grid::instance())
        if (const ObjectId id = PlacedId(*grid, deco)) MapGenerator::instance()->SetWalking(id, true);
}

void AnimalPlacement::PutBack(Decoration& deco, const GlobalSquare& corner, int size) {
    Grid* grid = Grid::instance();
    if (!grid) return;
    const ObjectId id = PlacedId(*grid, deco);
    if (!id) {
        engine::Log::Warning("an animal that is not on the park cannot be put back");
        return;
    }
    MapGenerator::instance()->SetWalking(id, false);
    const engine::Vector2 centre = BlockCentre(corner, size);
    // Floor picks the tile of the square holding the centre, also for negative coordinates, where
    // a plain cast would round towards zero. The fraction survives in the offset passed to
    // MoveAction.
    const TileCoord tile = Board::TileOf({static_cast<int>(std::floor(centre.x)), static_cast<int>(std::floor(centre.y))});
    const MoveAction there{id, tile,
                           centre - engine::Vector2(static_cast<float>(Board::SquaresPerTile() * tile.x),
                                                    static_cast<float>(Board::SquaresPerTile() * tile.y))};
    const PlacedObject& record = *grid->park().Find(id);
    const MoveAction back{id, record.tile, record.square};
    // The placement's own move, outside the history: a walk is not the
    // player's gesture. Moving to where the record stands puts the animal
    // back on its tiles there.
    (there.Check(grid->park()).ok() ? there : back).Apply(*grid);
}

} // namespace Marrowick::Wildmere
