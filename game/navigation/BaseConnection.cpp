#include "game/navigation/BaseConnection.h"

#include "game/navigation/Distance.h"

#include <algorithm>
#include <stdexcept>

namespace Marrowick::Wildmere::Tools {

IConnection* BaseConnection::operator[](int index) const {
    if (index < 0 || index >= count()) throw std::out_of_range("neighbour index out of range");
    return connectionList_[static_cast<std::size_t>(index)];
}

bool BaseConnection::CheckRules(const IRules*) const { return true; }

void BaseConnection::AddConnection(IConnection* node) {
    if (std::find(connectionList_.begin(), connectionList_.end(), node) != connectionList_.end()) return;
    connectionList_.push_back(node);
    distances_.push_back(Distance(position_, node->position()));
    ids_.push_back(node->id());
}

} // namespace Marrowick::Wildmere::Tools
