/*
 * Reserves the whole block up front and fills it in call order.
 */
#include "game/navigation/ConnectionGrid.h"

#include <stdexcept>

namespace Marrowick::Wildmere {

ConnectionGrid::ConnectionGrid(int width, int height) : width_(width), height_(height) {
    nodes_.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

Connection& ConnectionGrid::Add(int id, const engine::Vector3& position) {
    // Growing the vector would move the nodes and leave neighbour pointers dangling.
    if (nodes_.size() == nodes_.capacity()) throw std::length_error("the grid is full");
    return nodes_.emplace_back(id, position);
}

} // namespace Marrowick::Wildmere
