#pragma once
// PlacedObject: one object standing on the park, as the park model keeps it
// (plain data; the scene object that shows it is a view).
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "game/board/BoardCoordinates.h"
#include "game/board/Footprint.h"

namespace Marrowick::Wildmere {

/// Identifies a placed object for the life of the open park; 0 is no object.
using ObjectId = std::uint32_t;

struct PlacedObject {
    /// Resource path of its template ("Animaux/Lion") and the template's name ("Lion").
    std::string templatePath;
    std::string templateName;
    /// The tile holding its centre, and the centre inside that tile in
    /// square units (whole for odd sizes, halves for even ones).
    TileCoord tile;
    engine::Vector2 square{0, 0};
    /// Quarter turns, 0..3.
    int orientation = 0;
    /// Extra per-object data (the cycling position of cycling decorations, else 0).
    int extra = 0;
    /// The footprint as turned to `orientation`.
    Footprint footprint;
    bool canBeOnWater = false;
    bool canBeOnDirt = true;

    friend bool operator==(const PlacedObject&, const PlacedObject&) = default;

    /// The centre in global square units.
    engine::Vector2 centre() const { return Board::CentreInSquares(tile, square); }
};

} // namespace Marrowick::Wildmere
