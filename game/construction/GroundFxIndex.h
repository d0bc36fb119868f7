#pragma once
// GroundFxIndex: which ground effects of one effect system lie on which board
// square, so painting a square finds its few effects without scanning the
// thousands of the whole board.
//
// It mirrors the system's particle order: the brush appends effects with
// Emit and records each with Added; Remove takes them out by moving the last
// particle into the gap (ParticleSystem::RemoveParticleAt), doing the same
// here. When the system changed behind its back (its count differs),
// Rebuild puts every particle back on the square its position lies on.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class ParticleSystem;
} // namespace engine

namespace Marrowick::Wildmere {

class GroundFxIndex {
public:
    explicit GroundFxIndex(int squareCount = 0) : onSquare_(static_cast<std::size_t>(squareCount)) {}

    /// Records that the system's newest particle lies on `square`.
    void Added(int square);
    /// True while the index still mirrors `system`.
    bool Mirrors(const engine::ParticleSystem& system) const;
    /// Re-reads `system`, putting each particle on `squareOf(its position)`
    /// (a square outside the index: on none, never removed through it).
    void Rebuild(const engine::ParticleSystem& system, const std::function<int(const engine::Vector3&)>& squareOf);
    /// Removes from `system` the effects of `squares` lying less than `half`
    /// from `centre` on both x and z; returns how many went.
    int Remove(engine::ParticleSystem& system, std::span<const int> squares, const engine::Vector3& centre,
               float half);

private:
    void RemoveAt(engine::ParticleSystem& system, int index);
    bool Indexed(int square) const { return square >= 0 && square < static_cast<int>(onSquare_.size()); }

    static constexpr std::uint16_t kNoSquare = 0xffff;
    std::vector<std::uint16_t> squareOf_;       // per particle, in the system's order
    std::vector<std::vector<int>> onSquare_;    // per square: its particles' indices
    std::vector<int> gone_;                     // scratch of Remove
};

} // namespace Marrowick::Wildmere
