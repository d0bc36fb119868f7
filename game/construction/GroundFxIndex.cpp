/*
 * Keeps two views of the same particles in step, the square of each particle and the particles of
 * each square, so that a removal looks only at the squares it is given. Remove uses the stored
 * indices directly on the system, so the two must mirror each other before it is called; Rebuild
 * restores that from the particle positions.
 */
#include "game/construction/GroundFxIndex.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ParticleSystem.h"

namespace Marrowick::Wildmere {

void GroundFxIndex::Added(int square) {
    const int index = static_cast<int>(squareOf_.size());
    squareOf_.push_back(Indexed(square) ? static_cast<std::uint16_t>(square) : kNoSquare);
    if (Indexed(square)) onSquare_[static_cast<std::size_t>(square)].push_back(index);
}

bool GroundFxIndex::Mirrors(const engine::ParticleSystem& system) const {
    return static_cast<int>(squareOf_.size()) == system.particleCount();
}

void GroundFxIndex::Rebuild(const engine::ParticleSystem& system,
                            const std::function<int(const engine::Vector3&)>& squareOf) {
    squareOf_.clear();
    for (std::vector<int>& list : onSquare_) list.clear();
    for (const engine::Particle& p : system.particles()) Added(squareOf(p.position));
}

int GroundFxIndex::Remove(engine::ParticleSystem& system, std::span<const int> squares, const engine::Vector3& centre,
                          float half) {
    gone_.clear();
    // The squares must be distinct: one listed twice would queue its particles twice.
    for (int square : squares) {
        if (!Indexed(square)) continue;
        for (int index : onSquare_[static_cast<std::size_t>(square)]) {
            const engine::Vector3& p = system.particles()[static_cast<std::size_t>(index)].position;
            if (std::abs(p.x - centre.x) < half && std::abs(p.z - centre.z) < half) gone_.push_back(index);
        }
    }
    // Highest first: the particle moved into a gap then never is one still to go.
    std::sort(gone_.begin(), gone_.end(), std::greater<>());
    for (int index : gone_) RemoveAt(system, index);
    return static_cast<int>(gone_.size());
}

void GroundFxIndex::RemoveAt(engine::ParticleSystem& system, int index) {
    const auto at = static_cast<std::size_t>(index);
    const std::size_t last = squareOf_.size() - 1;
    // This erase must come before the renumbering below. With 5 particles and index 1 removed,
    // particle 4 becomes number 1; if both lie on one square, erasing afterwards would drop the
    // moved particle from the list too.
    if (squareOf_[at] != kNoSquare) std::erase(onSquare_[squareOf_[at]], index);
    if (at != last) { // the last particle moves into the gap
        const std::uint16_t moved = squareOf_[last];
        if (moved != kNoSquare) std::replace(onSquare_[moved].begin(), onSquare_[moved].end(), static_cast<int>(last), index);
        squareOf_[at] = moved;
    }
    squareOf_.pop_back();
    system.RemoveParticleAt(index);
}

} // namespace Marrowick::Wildmere
