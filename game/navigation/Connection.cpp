#include "game/navigation/Connection.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "game/navigation/CheckRule.h"
#include "game/navigation/Distance.h"

namespace Marrowick::Wildmere {

Connection::Connection(Connection&& other) noexcept
    : BaseConnection(other.id(), other.position()), rule_(other.rule_), links_(other.links_),
      lengths_(other.lengths_), ids_(other.ids_), count_(other.count_) {
    rules_ = &rule_;
    setWeight(other.weight());
}

void Connection::setRules(Tools::IRules* rules) {
    if (auto* rule = dynamic_cast<Rule*>(rules)) rule_ = *rule;
}

bool Connection::CheckRules(const Tools::IRules* rules) const {
    // CheckRule is final, so comparing the dynamic type is the cheap exact test
    // the search's inner loop needs.
    if (!rules || typeid(*rules) != typeid(CheckRule)) throw std::runtime_error("Rules not compatible");
    const auto& asked = static_cast<const CheckRule&>(*rules);
    const std::optional<int>& clear = rule_.clearance(asked.capability);
    return clear && *clear >= asked.clearance && !rule_.occupied;
}

Tools::IConnection* Connection::operator[](int index) const {
    if (index < 0 || index >= count_) throw std::out_of_range("neighbour index out of range");
    return links_[static_cast<std::size_t>(index)];
}

void Connection::AddConnection(Tools::IConnection* node) {
    const auto end = links_.begin() + count_;
    if (std::find(links_.begin(), end, node) != end) return;
    if (count_ == kMaxNeighbours) throw std::length_error("a board node has at most eight neighbours");
    links_[Size()] = node;
    lengths_[Size()] = Tools::Distance(position(), node->position());
    ids_[Size()] = node->id();
    ++count_;
}

} // namespace Marrowick::Wildmere
