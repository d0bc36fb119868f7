#include "game/navigation/Connection.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "game/navigation/Distance.h"
#include "game/navigation/SearchGraph.h"

namespace Marrowick::Wildmere {

Connection::Connection(Connection&& other) noexcept
    : id_(other.id_), position_(other.position_), weight_(other.weight_), count_(other.count_), rule_(other.rule_) {
    // The grid's links lead from the node's place in its block: written
    // there first, they stay as they are.
    if (other.readsGrid_) other.WriteLinks();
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
    return links()[static_cast<std::size_t>(index)].node;
}

void Connection::WriteLinks() const {
    std::size_t written = 0;
    ForEachLink([&](const Link& link) { links_[written++] = link; });
    readsGrid_ = false;
}

void Connection::AddConnection(Tools::IConnection* node) {
    if (readsGrid_) WriteLinks();
    const auto same = [node](const Link& link) { return link.node == node; };
    if (std::any_of(links_.begin(), links_.begin() + count_, same)) return;
    if (count_ == kMaxNeighbours) throw std::length_error("a board node has at most eight neighbours");
    links_[Size()] = {node, node->id(), Tools::Distance(position(), node->position())};
    ++count_;
    if (SearchGraph* graph = searchGraph()) graph->Clear();
}

} // namespace Marrowick::Wildmere
