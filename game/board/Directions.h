#pragma once
// Directions: compass bit set like Orientation but with east on bit 4 and
// west on bit 5; COUNT is the number of compass directions.
namespace Marrowick::Wildmere {

enum class Directions : int {
    NONE = 0,
    NORTH = 1,
    SOUTH = 2,
    EAST = 16,
    WEST = 32,
    NORTH_EAST = 17,
    NORTH_WEST = 33,
    SOUTH_EAST = 18,
    SOUTH_WEST = 34,
    COUNT = 8,
};

} // namespace Marrowick::Wildmere
