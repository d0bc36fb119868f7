#pragma once

namespace engine {

/// Where a particle system's texture-sheet frames come from: cells of a grid
/// over the material's texture, or a list of sprites.
enum class ParticleSystemAnimationMode { Grid, Sprites };

} // namespace engine
