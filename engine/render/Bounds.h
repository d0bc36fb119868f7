#pragma once
// Bounds: an axis-aligned box given by its centre and half-size (extents),
// in the space of whoever made it (mesh space for Mesh::bounds()).
#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Contains(const Vector3& p) const {
        Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    /// Grows the box to hold `p`.
    void Encapsulate(const Vector3& p) {
        Vector3 lo = glm::min(min(), p), hi = glm::max(max(), p);
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    bool operator==(const Bounds&) const = default;
};

} // namespace engine
