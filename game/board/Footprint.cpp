/*
 * Does the cell arithmetic for footprints: reading a flag, finding the board square under a cell,
 * and turning the whole grid. The free functions hold the rules and the Footprint methods call
 * them with their own fields. Turned builds a new value and leaves the source as it was.
 */
#include "game/board/Footprint.h"

#include <cmath>

namespace Marrowick::Wildmere {

bool FootprintFlag(const std::vector<bool>& flags, int width, int height, int column, int row, int level) {
    // Each coordinate is tested by itself, since a column equal to width would otherwise give the
    // index of the next row's first cell.
    if (column < 0 || row < 0 || level < 0 || column >= width || row >= height) return false;
    const auto index = static_cast<std::size_t>(column + width * (row + level * height));
    return index < flags.size() && flags[index];
}

GlobalSquare FootprintCellSquare(int width, int height, const engine::Vector2& centre, int column, int row) {
    // Whole numbers when the centre carries the half of even sizes; rounding
    // absorbs float error.
    const float gx = centre.x + static_cast<float>(column) - static_cast<float>(width - 1) / 2.0f;
    const float gy = centre.y + static_cast<float>(row) - static_cast<float>(height - 1) / 2.0f;
    // With width 2 and centre.x 4.5, column 0 gives 4.5 + 0 - 0.5 = 4 and column 1 gives 5.
    return {static_cast<int>(std::lround(gx)), static_cast<int>(std::lround(gy))};
}

bool Footprint::Cell(int column, int row, int level) const {
    return FootprintFlag(flags, width, height, column, row, level);
}

Footprint Footprint::Turned(int quarterTurns) const {
    const int k = QuarterTurns(quarterTurns);
    if (k == 0) return *this;
    const int w = width;
    const int h = height;
    Footprint turned{k == 2 ? w : h, k == 2 ? h : w, levels,
                     std::vector<bool>(static_cast<std::size_t>(w * h * levels), false)};
    for (int level = 0; level < levels; ++level) {
        for (int r = 0; r < h; ++r) {
            for (int c = 0; c < w; ++c) {
                // The new array starts all false, so only set cells need moving.
                if (!Cell(c, r, level)) continue;
                // The case of one turn. In a 3 x 2 footprint, cell (0, 1) is flag 3; it moves to
                // (1, 2) in the 2 x 3 result, which is flag 1 + 2 * 2 = 5.
                int nc = r, nr = w - 1 - c;
                if (k == 2) nc = w - 1 - c, nr = h - 1 - r;
                if (k == 3) nc = h - 1 - r, nr = c;
                turned.flags[static_cast<std::size_t>(nc + turned.width * nr + level * w * h)] = true;
            }
        }
    }
    return turned;
}

GlobalSquare Footprint::CellSquare(const engine::Vector2& centre, int column, int row) const {
    return FootprintCellSquare(width, height, centre, column, row);
}

} // namespace Marrowick::Wildmere
