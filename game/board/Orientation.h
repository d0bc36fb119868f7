#pragma once
// Orientation: compass bit set (bit 0 north, bit 1 south, bit 4 west, bit 5
// east); a diagonal is the sum of its parts. Not interchangeable with
// Directions, whose east and west bits are swapped.
namespace Marrowick::Wildmere {

enum class Orientation : int {
    NONE = 0,
    NORTH = 1,
    SOUTH = 2,
    WEST = 16,
    EAST = 32,
    NORTH_WEST = 17,
    NORTH_EAST = 33,
    SOUTH_WEST = 18,
    SOUTH_EAST = 34,
};

} // namespace Marrowick::Wildmere
