#pragma once
// RaycastHit: one collider hit by a ray cast.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;

struct RaycastHit {
    /// World position where the ray enters the collider's box.
    Vector3 point{0, 0, 0};
    /// Outward unit normal of the box face at `point`, in world space.
    Vector3 normal{0, 0, 0};
    /// World units from the ray's origin to `point`.
    float distance = 0.0f;
    /// The collider hit; null once it is destroyed.
    Ref<Collider> collider;
};

} // namespace engine
