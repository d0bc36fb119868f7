#pragma once
// RuleGroundCapability: grounds as bit flags. A node is Ground or Water; a
// request may be any of the three, and a square suits it when the two share
// a bit (GroundAndWater takes both). CapabilityIndex gives each its slot in
// per-capability arrays, in key order Ground, Water, GroundAndWater.
#include <array>
#include <optional>
#include <string_view>

namespace Marrowick::Wildmere {

enum class RuleGroundCapability : int { Ground = 2, Water = 4, GroundAndWater = 6 };

inline constexpr std::array<RuleGroundCapability, 3> kCapabilities{
    RuleGroundCapability::Ground, RuleGroundCapability::Water, RuleGroundCapability::GroundAndWater};

inline constexpr int CapabilityIndex(RuleGroundCapability c) { return static_cast<int>(c) / 2 - 1; }
inline constexpr bool Suits(RuleGroundCapability square, RuleGroundCapability asked) {
    return (static_cast<int>(square) & static_cast<int>(asked)) != 0;
}
/// "Ground", "Water" or "GroundAndWater".
std::string_view CapabilityName(RuleGroundCapability c);
/// The capability of that name; none for any other text.
std::optional<RuleGroundCapability> CapabilityFromName(std::string_view name);

} // namespace Marrowick::Wildmere
