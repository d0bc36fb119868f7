/*
 * Translates capabilities to and from text through one table, so both directions use the same
 * spelling.
 */
#include "game/navigation/RuleGroundCapability.h"

namespace Marrowick::Wildmere {

namespace {
// Ordered by CapabilityIndex: the flags 2, 4 and 6 give slots 0, 1 and 2.
constexpr std::array<std::string_view, 3> kNames{"Ground", "Water", "GroundAndWater"};
}

std::string_view CapabilityName(RuleGroundCapability c) { return kNames[static_cast<std::size_t>(CapabilityIndex(c))]; }

std::optional<RuleGroundCapability> CapabilityFromName(std::string_view name) {
    for (RuleGroundCapability c : kCapabilities)
        if (CapabilityName(c) == name) return c;
    return std::nullopt;
}

} // namespace Marrowick::Wildmere
