#pragma once

namespace engine {

/// How particle quads are turned before their own rotation3D applies:
/// facing the camera (View), along the world axes (World: a quad faces -z,
/// so rotation (90, y, 0) lays it flat facing up), or along the system's
/// transform (Local).
enum class ParticleSystemRenderSpace { View, World, Local };

} // namespace engine
