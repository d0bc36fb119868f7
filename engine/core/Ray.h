#pragma once
// Ray: a half-line in world space, used by ray casts (physics) and by
// cameras (screen point to ray). `direction` is normalised by whoever makes
// the ray; GetPoint trusts that.
#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    /// The point `distance` world units along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
