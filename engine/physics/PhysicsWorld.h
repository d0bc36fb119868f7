#pragma once
// PhysicsWorld: the Bullet side of physics, owned by PhysicsSystem. It
// mirrors the registered colliders and rigid bodies into a Bullet dynamics
// world, steps it, writes body poses back to their transforms, lists the
// touching pairs and answers ray casts. Engine-internal: components and the
// Physics API reach it through PhysicsSystem. Bullet types appear only in
// PhysicsWorld.cpp.
//
// Order within a fixed step: Sync (pick up moved transforms and changed
// settings) -> Step -> CollectContacts. Ray casts run Sync first.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class ContactTracker;
class Rigidbody;
class SceneObject;

namespace detail {
struct BodyProxy;
struct BulletObjects;
struct ColliderProxy;
struct ColliderSlot;
} // namespace detail

class PhysicsWorld {
public:
    struct RayQuery {
        /// Direction of unit length.
        Ray ray;
        /// World units, >= 0 (may be infinite).
        float maxDistance = 0.0f;
        /// Bit n set: colliders on layer n are hit.
        int layerMask = 0;
        bool hitTriggers = true;
    };

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 gravity() const { return gravity_; }
    void setGravity(const Vector3& metresPerSecondSquared);

    // Membership: each collider and body is added once when it becomes
    // active and enabled and removed once when it stops.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    /// Re-reads the collider's shape at the next Sync.
    void MarkShapeChanged(Collider& collider);
    /// Re-reads the collider's trigger flag now.
    void RefreshTrigger(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    /// Re-reads the body's mass, gravity and kinematic flags now.
    void RefreshBodySettings(Rigidbody& body);

    // Body state; the body must be in the world.
    Vector3 velocity(const Rigidbody& body) const;
    void setVelocity(Rigidbody& body, const Vector3& metresPerSecond);
    Vector3 angularVelocity(const Rigidbody& body) const;
    void setAngularVelocity(Rigidbody& body, const Vector3& radiansPerSecond);
    void AddForce(Rigidbody& body, const Vector3& force, ForceMode mode);
    void Sleep(Rigidbody& body);
    void WakeUp(Rigidbody& body);
    bool IsSleeping(const Rigidbody& body) const;

    /// Brings Bullet in line with moved transforms and changed shapes.
    void Sync();
    /// Advances the simulation by exactly `seconds` and writes the poses of
    /// dynamic bodies back to their transforms.
    void Step(double seconds);
    /// Adds every touching pair of colliders to `tracker`.
    void CollectContacts(ContactTracker& tracker) const;

    /// Nearest hit of the query; false when nothing is hit.
    bool RaycastClosest(const RayQuery& query, RaycastHit& hit);
    /// Every hit of the query, nearest first, into `hits` (cleared first).
    void RaycastAll(const RayQuery& query, std::vector<RaycastHit>& hits);

private:
    void SyncCollider(detail::ColliderProxy& proxy);
    void SyncBody(detail::BodyProxy& body);
    void WriteBack(detail::BodyProxy& body);
    /// Puts the collider into its body's shape or in the world on its own.
    void Attach(detail::ColliderProxy& proxy);
    void Detach(detail::ColliderProxy& proxy);
    void ReplaceShape(detail::ColliderProxy& proxy);
    void RebuildCompound(detail::BodyProxy& body);
    void ApplyBodySettings(detail::BodyProxy& body);
    /// Re-attaches every collider on the body's object (it gained or lost a body).
    void ReattachColliders(const detail::BodyProxy& body);
    detail::BodyProxy* FindBody(const SceneObject& object) const;
    template <class Visit> void VisitRayCandidates(const RayQuery& query, Visit&& visit);

    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<detail::BulletObjects> bullet_;
    std::vector<detail::ColliderSlot> colliders_;
    bool shapesDirty_ = false; // some collider's centre or size changed
    std::vector<std::unique_ptr<detail::BodyProxy>> bodies_;
};

} // namespace engine
