#pragma once
// Connection: a navigation node of the board with its own Rule. It admits
// an agent's CheckRule when its clearance for the asked capability is at
// least the agent's size and nothing stands on it. Handing CheckRules any
// other record (or none) throws std::runtime_error "Rules not
// compatible". setRules copies a Rule in and ignores anything else.
#include "game/navigation/BaseConnection.h"
#include "game/navigation/Rule.h"

namespace Marrowick::Wildmere {

class Connection final : public Tools::BaseConnection {
public:
    Connection(int id, const engine::Vector3& position);

    Rule& rule() { return rule_; }
    const Rule& rule() const { return rule_; }
    void setRules(Tools::IRules* rules) override;
    bool CheckRules(const Tools::IRules* rules) const override;

private:
    Rule rule_;
};

} // namespace Marrowick::Wildmere
