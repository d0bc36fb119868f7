/*
 * Reserves a grid's node storage up front and supplies the throw for adding past it.
 */
#include "game/navigation/ConnectionGrid.h"

#include <stdexcept>

namespace Marrowick::Wildmere {

ConnectionGrid::ConnectionGrid(int width, int height)
    : width_(width), height_(height), block_(std::make_unique<NodeBlock>()) {
    // Add's full check reads this capacity, and AddressOf points into the storage before its nodes
    // exist.
    nodes_.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

void ConnectionGrid::Full() { throw std::length_error("the grid is full"); }

} // namespace Marrowick::Wildmere
