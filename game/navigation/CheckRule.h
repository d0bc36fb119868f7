#pragma once
// CheckRule: what an agent asks of a node — the side of its footprint in
// squares (1 or more) and the grounds it may stand on.
#include "game/navigation/IRules.h"
#include "game/navigation/RuleGroundCapability.h"

namespace Marrowick::Wildmere {

class CheckRule final : public Tools::IRules {
public:
    CheckRule() = default;
    CheckRule(int clearance, RuleGroundCapability capability) : clearance(clearance), capability(capability) {}

    int clearance = 1;
    RuleGroundCapability capability = RuleGroundCapability::Ground;
};

} // namespace Marrowick::Wildmere
