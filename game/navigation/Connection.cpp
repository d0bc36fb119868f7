#include "game/navigation/Connection.h"

#include <stdexcept>
#include <typeinfo>

#include "game/navigation/CheckRule.h"

namespace Marrowick::Wildmere {

Connection::Connection(int id, const engine::Vector3& position) : BaseConnection(id, position) { rules_ = &rule_; }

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

} // namespace Marrowick::Wildmere
