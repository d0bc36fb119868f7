/*
 * Links are one-way: adding a neighbour here leaves that neighbour's own list alone, so a two-way
 * passage takes a call on each node.
 */
#include "game/navigation/BaseConnection.h"

#include "game/navigation/Distance.h"

#include <algorithm>
#include <stdexcept>

namespace Marrowick::Wildmere::Tools {

IConnection* BaseConnection::operator[](int index) const {
    if (index < 0 || index >= count()) throw std::out_of_range("neighbour index out of range");
    return connectionList_[static_cast<std::size_t>(index)].node;
}

bool BaseConnection::CheckRules(const IRules*) const { return true; }

void BaseConnection::AddConnection(IConnection* node) {
    const auto same = [node](const Link& link) { return link.node == node; };
    if (std::any_of(connectionList_.begin(), connectionList_.end(), same)) return;
    // Id and length are read once, here; adding the same node again keeps this first link.
    connectionList_.push_back({node, node->id(), Distance(position_, node->position())});
}

} // namespace Marrowick::Wildmere::Tools
