#include "engine/physics/OrientedBox.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {
// Below this a direction component counts as parallel to the slab.
constexpr float kParallelEpsilon = 1e-8f;
} // namespace

// Slab test in the box's own frame: the ray is inside the box between the
// latest slab entry and the earliest slab exit.
std::optional<BoxRayHit> OrientedBox::Raycast(const Ray& ray, float maxDistance) const {
    const Quaternion toLocal = glm::conjugate(rotation);
    const Vector3 origin = toLocal * (ray.origin - center);
    const Vector3 direction = toLocal * ray.direction;

    float entry = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int entryAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < kParallelEpsilon) {
            if (std::abs(origin[axis]) > halfExtents[axis]) return std::nullopt;
            continue;
        }
        float near = (-halfExtents[axis] - origin[axis]) / direction[axis];
        float far = (halfExtents[axis] - origin[axis]) / direction[axis];
        if (near > far) std::swap(near, far);
        if (near > entry) {
            entry = near;
            entryAxis = axis;
        }
        exit = std::min(exit, far);
        if (entry > exit) return std::nullopt;
    }
    if (entryAxis < 0 || entry < 0.0f || entry > maxDistance) return std::nullopt;

    Vector3 localNormal{0, 0, 0};
    localNormal[entryAxis] = direction[entryAxis] > 0.0f ? -1.0f : 1.0f;
    return BoxRayHit{entry, rotation * localNormal};
}

} // namespace engine
