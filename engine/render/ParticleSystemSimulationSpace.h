#pragma once

namespace engine {

/// Where particles live: moving with the system's transform, or left where
/// they were emitted.
enum class ParticleSystemSimulationSpace { Local, World };

} // namespace engine
