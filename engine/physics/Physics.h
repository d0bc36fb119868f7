#pragma once
// Physics: the scene-wide physics settings and ray casts, for game code.
// Everything here acts on the current Engine's PhysicsSystem.
//
// Ray casts see every collider that is enabled on an active object, where its
// transform is at the moment of the call (objects moved or re-parented this
// frame included), except colliders being destroyed. A ray that starts inside
// a collider does not hit that collider. Directions need not be normalised;
// a zero direction, a negative or NaN distance hit nothing. Distances are
// world units; `layerMask` bit n selects layer n (LayerMask.h); the default
// mask leaves out "Ignore Raycast".
//
// Usual use: Physics::Raycast(camera->ScreenPointToRay(p), hit, 100.0f, mask).
#include <limits>
#include <span>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// Acceleration of bodies that use gravity, metres per second squared.
    /// Default (0, -9.81, 0).
    static Vector3 gravity();
    static void setGravity(const Vector3& metresPerSecondSquared);
    /// Whether ray casts hit triggers when they ask for UseGlobal. Default true.
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);

    /// The nearest collider along the ray within `maxDistance`; fills `hit`
    /// and returns true, or returns false and leaves `hit` alone.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Every collider along the ray within `maxDistance`, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kInfinity,
                                              int layerMask = LayerMask::kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = LayerMask::kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// The nearest `results.size()` hits of RaycastAll, nearest first, written
    /// into `results`; returns how many were written.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = kInfinity,
                               int layerMask = LayerMask::kDefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

} // namespace engine
