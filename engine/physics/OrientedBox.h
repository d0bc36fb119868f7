#pragma once
// OrientedBox: a box in world space (centre, rotation, half extents) and the
// exact ray test against it. Each registered collider keeps one, refreshed
// from its transform; ray casts use Bullet's broadphase to find candidate
// colliders and this test for the hit itself.
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace engine {

struct BoxRayHit {
    /// World units along the ray to the entry point.
    float distance = 0.0f;
    /// Outward unit normal of the face entered, world space.
    Vector3 normal{0, 0, 0};
};

struct OrientedBox {
    Vector3 center{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    /// Half the box's size along its own axes, world units, each > 0.
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};

    /// Where `ray` (unit direction) enters the box within `maxDistance` world
    /// units. A ray that starts inside the box does not hit it.
    std::optional<BoxRayHit> Raycast(const Ray& ray, float maxDistance) const;
};

} // namespace engine
