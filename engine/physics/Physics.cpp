/*
 * Turns static calls from game code into work on the current engine's physics system. Each ray
 * cast goes through MakeQuery, which rejects unusable input and normalises the direction, and then
 * to the world, which brings moved objects up to date before it looks. The overloads that take an
 * origin and a direction build a Ray and forward it. No state is kept here: gravity belongs to the
 * world, while the trigger setting and the scratch buffer belong to the system.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <optional>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

std::optional<PhysicsWorld::RayQuery> MakeQuery(const Ray& ray, float maxDistance, int layerMask,
                                                QueryTriggerInteraction triggers) {
    const float length = glm::length(ray.direction);
    // The comparisons are negated so that NaN fails them too. An infinite distance passes, and the
    // world shortens it later.
    if (!(length > 0.0f) || !(maxDistance >= 0.0f)) return std::nullopt;
    PhysicsWorld::RayQuery query;
    // With a unit direction, distance along the ray is in world units: (0, 0, 2) has length 2 and
    // becomes (0, 0, 1).
    query.ray = Ray{ray.origin, ray.direction / length};
    query.maxDistance = maxDistance;
    query.layerMask = layerMask;
    query.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                        (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers());
    return query;
}

} // namespace

Vector3 Physics::gravity() { return PhysicsSystem::Get().world().gravity(); }

void Physics::setGravity(const Vector3& metresPerSecondSquared) {
    PhysicsSystem::Get().world().setGravity(metresPerSecondSquared);
}

bool Physics::queriesHitTriggers() { return PhysicsSystem::Get().queriesHitTriggers(); }

void Physics::setQueriesHitTriggers(bool hit) { PhysicsSystem::Get().setQueriesHitTriggers(hit); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    const auto query = MakeQuery(ray, maxDistance, layerMask, triggers);
    // An empty query stops here, so the world is not asked and `hit` keeps its old contents.
    return query && PhysicsSystem::Get().world().RaycastClosest(*query, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    return RaycastAll(Ray{origin, direction}, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (const auto query = MakeQuery(ray, maxDistance, layerMask, triggers)) {
        PhysicsSystem::Get().world().RaycastAll(*query, hits);
    }
    return hits;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
    const auto query = MakeQuery(ray, maxDistance, layerMask, triggers);
    if (!query) return 0;
    PhysicsSystem& system = PhysicsSystem::Get();
    std::vector<RaycastHit>& hits = system.hitBuffer();
    system.world().RaycastAll(*query, hits);
    // The buffer holds the whole sorted result, so cutting it short keeps the nearest: 5 hits and
    // room for 3 writes 3. An empty span gives 0.
    const std::size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    return static_cast<int>(count);
}

} // namespace engine
