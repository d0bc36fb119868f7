#include "game/navigation/Connection.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "game/navigation/Distance.h"

namespace Marrowick::Wildmere {

Connection::Connection(Connection&& other) noexcept
    : id_(other.id_), position_(other.position_), weight_(other.weight_), count_(other.count_), rule_(other.rule_) {
    // Only the links in use hold values.
    std::copy_n(other.links_.begin(), count_, links_.begin());
}

void Connection::setRules(Tools::IRules* rules) {
    if (auto* rule = dynamic_cast<Rule*>(rules)) rule_ = *rule;
}

bool Connection::CheckRules(const Tools::IRules* rules) const {
    // CheckRule is final, so comparing the dynamic type is the cheap exact test
    // the search's inner loop needs.
    if (!rules || typeid(*rules) != typeid(CheckRule)) throw std::runtime_error("Rules not compatible");
    return Admits(static_cast<const CheckRule&>(*rules));
}

Tools::IConnection* Connection::operator[](int index) const {
    if (index < 0 || index >= count_) throw std::out_of_range("neighbour index out of range");
    return links_[static_cast<std::size_t>(index)].node;
}

void Connection::AddConnection(Tools::IConnection* node) {
    const auto same = [node](const Link& link) { return link.node == node; };
    if (std::any_of(links_.begin(), links_.begin() + count_, same)) return;
    if (count_ == kMaxNeighbours) throw std::length_error("a board node has at most eight neighbours");
    links_[Size()] = {node, node->id(), Tools::Distance(position(), node->position())};
    ++count_;
}

} // namespace Marrowick::Wildmere
