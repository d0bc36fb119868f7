#pragma once
// Rule: what one navigation node is — its ground, whether something stands
// on it, and per capability its clearance: the side, in squares, of the
// largest block of free suitable squares with this node as the corner of
// smallest X and Y, capped by the map's limit. A capability without an
// entry admits nobody.
#include <array>
#include <optional>

#include "game/navigation/IRules.h"
#include "game/navigation/RuleGroundCapability.h"

namespace Marrowick::Wildmere {

class Rule final : public Tools::IRules {
public:
    std::optional<int>& clearance(RuleGroundCapability c) { return capClear[Slot(c)]; }
    const std::optional<int>& clearance(RuleGroundCapability c) const { return capClear[Slot(c)]; }

    bool occupied = false;
    RuleGroundCapability capability = RuleGroundCapability::Ground;
    /// Radius, world units, within which a goal counts as reached through this node.
    float influence = 0.0f;
    /// Clearance per capability, indexed by CapabilityIndex (key order).
    std::array<std::optional<int>, 3> capClear{};
    /// Per capability: the map's update stamp when the update last queued or
    /// changed this node's clearance.
    std::array<int, 3> stampId{};

private:
    static std::size_t Slot(RuleGroundCapability c) { return static_cast<std::size_t>(CapabilityIndex(c)); }
};

} // namespace Marrowick::Wildmere
