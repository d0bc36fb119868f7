#pragma once
// Footprint: the plain value of an object's footprint — a rectangle of
// width x height squares, `levels` high, with a flag per cell saying whether
// the object really occupies it. Cadastre (the component) and the park model
// share it, so both turn and read footprints the same way.
//
// Cell (column c, row r, level l) is flag c + width * (r + l * height);
// columns run along the object's x, rows along z. Flags beyond the array
// count as unset.
#include <vector>

#include "engine/core/Math.h"
#include "game/board/BoardCoordinates.h"

namespace Marrowick::Wildmere {

struct Footprint {
    int width = 1;
    int height = 1;
    int levels = 1;
    std::vector<bool> flags;

    friend bool operator==(const Footprint&, const Footprint&) = default;

    int cellCount() const { return width * height; }
    /// The flag of cell (c, r, l); false outside the footprint or beyond the flags.
    bool Cell(int column, int row, int level) const;
    /// The footprint after `quarterTurns` quarter turns (taken mod 4; one turn
    /// carries the cell at offset (X, Z) from the centre to (Z, -X)). The flag
    /// array keeps its length; width and height swap on odd turns.
    Footprint Turned(int quarterTurns) const;
    /// Global square under cell (column, row) when the centre lies at
    /// `centre` (global square units: whole for odd sizes, halves for even).
    GlobalSquare CellSquare(const engine::Vector2& centre, int column, int row) const;
};

/// The cell arithmetic over loose fields, for holders that keep the footprint
/// as separate values (Cadastre): the same rules as Footprint::Cell and
/// Footprint::CellSquare.
bool FootprintFlag(const std::vector<bool>& flags, int width, int height, int column, int row, int level);
GlobalSquare FootprintCellSquare(int width, int height, const engine::Vector2& centre, int column, int row);

/// `orientation` taken into 0..3.
inline int QuarterTurns(int orientation) { return ((orientation % 4) + 4) % 4; }

} // namespace Marrowick::Wildmere
