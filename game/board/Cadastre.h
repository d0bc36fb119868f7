#pragma once
// Cadastre: the footprint of a placeable object — a rectangle of w x h
// squares, L levels high (1 or 2), with a flag per cell saying whether the
// object really occupies it — and where its centre lies on the board.
//
// Cell (column c, row r, level l) is flag c + w * (r + l * h). Columns run
// along the object's x, rows along z. The centre is tileID (tile 0..10 each)
// plus squareID (square units inside the tile, 0..2 each): a whole number for
// an odd size, a whole number plus one half for an even size.
//
// Usual use: the template sets the fields; placement code sets tileID and
// squareID, calls Rotation to turn, then Grid::AddSimpleDecoration.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/board/Footprint.h"
#include "game/board/IVector2.h"

namespace Marrowick::Wildmere {

class Cadastre : public engine::Behaviour {
public:
    /// Footprint width w in squares (along x); the setter ignores values <= 0.
    int cadastreWidth() const { return _cadastreWidth; }
    void setCadastreWidth(int value);
    /// Footprint height h in squares (along z); the setter ignores values <= 0.
    int cadastreHeight() const { return _cadastreHeight; }
    void setCadastreHeight(int value);
    /// Number of levels L; the setter accepts only 0 < value < maximumHeightofCadastre.
    int levelQt() const { return _levelQt; }
    void setLevelQt(int value);
    /// w * h.
    int cadastreSize() const { return _cadastreWidth * _cadastreHeight; }

    /// The footprint as a value (size, levels and flags as they are now).
    Footprint footprint() const;
    /// The flag of cell (c, r, l); cells beyond the flag array count as unset.
    bool CellAt(int column, int row, int level) const;

    /// Centre in global square units: 3 * tileID + squareID (tileID must be set).
    engine::Vector2 CenterInSquares() const;
    /// Global square covered by footprint cell (column, row).
    IVector2 CellSquare(int column, int row) const;

    /// Turns the footprint to orientation `_orientation` mod 4 (quarter turns;
    /// one turn carries the +z side to +x). With `moveMesh` the object's world
    /// rotation becomes (target * 90) degrees about the vertical axis too.
    /// Nothing happens when it already has that orientation.
    virtual void Rotation(int _orientation, bool moveMesh);

    int _cadastreWidth = 1;
    int _cadastreHeight = 1;
    int _levelQt = 1;
    /// Occupied cells, w * h * L.
    std::vector<bool> cadastre;
    /// The tile holding the centre; may be shared with the caller that set it.
    IVector2::Shared tileID;
    /// The centre inside that tile, in square units.
    engine::Vector2 squareID{0, 0};
    /// Quarter turns, 0..3.
    int orientation = 0;
};

} // namespace Marrowick::Wildmere
