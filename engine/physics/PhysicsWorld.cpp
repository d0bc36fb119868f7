/*
 * Mirrors colliders and rigid bodies into a Bullet world, steps it and answers ray casts. A solid
 * collider on an object with a body joins that body's compound shape; other colliders get a Bullet
 * object of their own. Sync carries changed transforms into Bullet, Step simulates and writes
 * dynamic poses back, and CollectContacts then reads the touching pairs. Ray casts also call Sync,
 * then use Bullet only to find candidates and test each collider's own box. Bullet holds raw
 * pointers to what the proxies own, so objects must leave the world before their proxy is freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace detail {

// A Bullet object's user index says what its user pointer is.
constexpr int kColliderObject = 1;
// Marks a btRigidBody whose user pointer is a BodyProxy; kColliderObject marks a standalone object
// pointing to a ColliderProxy. The casts in RayCandidates and ColliderAt rely on this, so index
// and pointer must be set together.
constexpr int kBodyObject = 2;

// What a Bullet object is to the contact rules. Bullet's collision filter
// groups and masks keep out the pairs that never report anything: static
// with static, kinematic with kinematic, kinematic with static solids.
enum class Role { Dynamic, Kinematic, StaticSolid, StaticTrigger, BodyTrigger };
// MaskOf builds its masks by walking this list, so a role missing here would be left out of every
// mask.
constexpr Role kRoles[] = {Role::Dynamic, Role::Kinematic, Role::StaticSolid, Role::StaticTrigger,
                           Role::BodyTrigger};

struct BodyProxy;

struct ColliderProxy {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    const Transform* transform = nullptr;
    bool shapeDirty = false;  // centre or size changed since the last Sync
    OrientedBox box;          // world box for ray casts
    Vector3 offset{0, 0, 0};  // box centre in the object's frame (scaled, unrotated)
    // Declared before `standalone` so that it is destroyed after it, since the Bullet object
    // points to this shape.
    std::unique_ptr<btBoxShape> shape;
    // In the world on its own (static, trigger), or part of `body`.
    std::unique_ptr<btCollisionObject> standalone;
    BodyProxy* body = nullptr;
};

// Kept small and flat: Sync reads every slot on each ray cast.
struct ColliderSlot {
    // The same pointer as the proxy's, copied here so that Sync can compare stamps without
    // touching the proxy.
    const Transform* transform = nullptr;
    std::uint64_t stamp = 0; // transform change stamp last mirrored
    std::unique_ptr<ColliderProxy> proxy;
};

struct BodyProxy {
    Rigidbody* rigidbody = nullptr;
    SceneObject* object = nullptr;
    Transform* transform = nullptr;
    std::uint64_t stamp = 0; // transform change stamp last mirrored or written
    Role role = Role::Dynamic;
    // Declared before `body`, which points to it, so the body is destroyed first.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> colliders; // compound children, in order
    // The pose last exchanged with the transform, in either direction. WriteBack compares against
    // it to leave a body that did not move alone.
    btTransform writtenPose = btTransform::getIdentity();
    // What contacts report as the body's velocity. The solver changes velocities on impact, so the
    // speed of approach has to be saved beforehand.
    Vector3 velocityBeforeStep{0, 0, 0};
};

// The order of the members matters: the world is built from pointers to the four above it, and
// being last it is destroyed first.
struct BulletObjects {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

} // namespace detail

namespace {
using detail::BodyProxy;
using detail::ColliderProxy;
using detail::Role;

// Boxes never get thinner than this (a zero-size axis still has a face).
constexpr float kMinHalfExtent = 0.0005f;
// Bullet's usual margin, reduced for thin boxes so it stays inside them.
constexpr float kMaxMargin = 0.04f;
// Below these speeds (metres and radians per second) a body may fall asleep.
constexpr float kSleepLinearSpeed = 0.1f;
constexpr float kSleepAngularSpeed = 0.1f;

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// This constructor takes w first, while btQuaternion takes it last.
Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// A btTransform pose carries no scale here; UpdateGeometry puts the scale into the box size and
// offset instead.
btTransform PoseOf(const Transform& t) { return btTransform(ToBullet(t.rotation()), ToBullet(t.position())); }
btTransform PoseOf(const OrientedBox& box) { return btTransform(ToBullet(box.rotation), ToBullet(box.center)); }

// Each role needs a bit of its own so that a mask can pick out roles one by one. Bullet's
// predefined groups serve as those bits, whatever their names suggest.
int GroupOf(Role role) {
    switch (role) {
    case Role::Dynamic: return btBroadphaseProxy::DefaultFilter;
    case Role::Kinematic: return btBroadphaseProxy::KinematicFilter;
    case Role::StaticSolid: return btBroadphaseProxy::StaticFilter;
    case Role::StaticTrigger: return btBroadphaseProxy::SensorTrigger;
    case Role::BodyTrigger: return btBroadphaseProxy::CharacterFilter;
    }
    return 0;
}

bool IsStatic(Role role) { return role == Role::StaticSolid || role == Role::StaticTrigger; }

// Which roles can report contacts to each other (symmetric).
bool Interacts(Role a, Role b) {
    if (a == Role::Dynamic || b == Role::Dynamic || a == Role::BodyTrigger || b == Role::BodyTrigger) return true;
    if (a == Role::Kinematic && b == Role::Kinematic) return false;
    if (IsStatic(a) && IsStatic(b)) return false;
    return a == Role::StaticTrigger || b == Role::StaticTrigger; // kinematic with a static trigger
}

// Collects the groups of the roles this one interacts with. Kinematic, for example, gets Dynamic,
// StaticTrigger and BodyTrigger, but neither itself nor StaticSolid. Bullet wants both sides of a
// pair to accept each other, which holds because Interacts is symmetric.
int MaskOf(Role role) {
    int mask = 0;
    for (Role other : detail::kRoles) {
        if (Interacts(role, other)) mask |= GroupOf(other);
    }
    return mask;
}

// Gives only the two roles a body can have; Attach picks the other three for standalone colliders.
Role RoleOf(const Rigidbody& body) { return body.isKinematic() ? Role::Kinematic : Role::Dynamic; }

// The mass as Bullet gets it: data may hold any number (0 would make the body static).
float MassOf(const Rigidbody& body) { return body.mass() >= Rigidbody::kMinMass ? body.mass() : Rigidbody::kMinMass; }

std::unique_ptr<btBoxShape> MakeBoxShape(const Vector3& halfExtents) {
    auto shape = std::make_unique<btBoxShape>(ToBullet(halfExtents));
    const float thinnest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    // The margin is at most a fifth of the thinnest half extent: 0.5 gives min(0.04, 0.1) = 0.04,
    // and 0.05 gives 0.01.
    shape->setMargin(std::min(kMaxMargin, 0.2f * thinnest));
    return shape;
}

// Recomputes the world box from the transform; true when the Bullet shape
// must change (size or offset from the object differ).
bool UpdateGeometry(ColliderProxy& proxy) {
    const Transform& t = *proxy.transform;
    const Vector3 scale = t.lossyScale();
    // A negative scale still gives a positive size, and a flat axis is raised to the minimum. Size
    // (1, 1, 1) at scale (2, -3, 0) gives half extents (1, 1.5, 0.0005).
    const Vector3 halfExtents =
        glm::max(0.5f * glm::abs(proxy.collider->shapeSize() * scale), Vector3(kMinHalfExtent));
    const Vector3 offset = proxy.collider->shapeCenter() * scale;
    const Quaternion rotation = t.rotation();
    // Compared with the old box before it is overwritten below. Moving or rotating the object
    // alone changes neither value, so the Bullet shape is kept.
    const bool shapeChanged = !proxy.shape || halfExtents != proxy.box.halfExtents || offset != proxy.offset;
    proxy.box = OrientedBox{t.position() + rotation * offset, rotation, halfExtents};
    proxy.offset = offset;
    return shapeChanged;
}

// Drops the collision data Bullet cached for the object's pairs, which was made for its former
// shape; the next step builds it anew. An object not yet in the world has no broadphase handle and
// nothing to clean.
void CleanPairs(detail::BulletObjects& bullet, btCollisionObject& object) {
    if (!object.getBroadphaseHandle()) return;
    bullet.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(),
                                                                     &bullet.dispatcher);
}

bool Accepts(const ColliderProxy& proxy, const PhysicsWorld::RayQuery& query) {
    const int layer = proxy.object->layer;
    // A shift by a negative count or by 32 and more is undefined, so such layers are never hit.
    // Layer 3 tests the bit with value 8, and the unsigned type makes bit 31 usable.
    if (layer < 0 || layer >= 32) return false;
    if ((static_cast<unsigned>(query.layerMask) & (1u << layer)) == 0) return false;
    if (proxy.collider->isTrigger() && !query.hitTriggers) return false;
    return !proxy.collider->destroying();
}

// Offers every collider whose Bullet object's bounds the ray crosses to
// `visit` if the query accepts it and the ray enters its box.
template <class Visit>
class RayCandidates final : public btBroadphaseRayCallback {
public:
    // Fills in the fields that Bullet's broadphase ray test reads from its callback. The query and
    // the visitor are held by reference and must outlive this object.
    RayCandidates(const PhysicsWorld::RayQuery& query, float length, Visit& visit)
        : query_(query), visit_(visit) {
        const btVector3 direction = ToBullet(query.ray.direction);
        for (int axis = 0; axis < 3; ++axis) {
            // A large finite number stands in for 1/0, because infinity times zero in the bounds
            // test would give NaN.
            m_rayDirectionInverse[axis] = direction[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
        }
        // The direction has unit length, so this limit is a distance in world units.
        m_lambda_max = length;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == detail::kBodyObject) {
            // A body has a single entry in the broadphase for its whole compound, so each child's
            // box is tested separately.
            for (const ColliderProxy* child : static_cast<const BodyProxy*>(object->getUserPointer())->colliders) {
                Test(*child);
            }
        } else {
            Test(*static_cast<const ColliderProxy*>(object->getUserPointer()));
        }
        // Carries on after a hit, because candidates do not arrive in order of distance.
        return true;
    }

private:
    void Test(const ColliderProxy& proxy) {
        if (!Accepts(proxy, query_)) return;
        if (auto hit = proxy.box.Raycast(query_.ray, query_.maxDistance)) visit_(proxy, *hit);
    }

    const PhysicsWorld::RayQuery& query_;
    Visit& visit_;
};

RaycastHit MakeHit(const Ray& ray, const ColliderProxy& proxy, const BoxRayHit& boxHit) {
    return RaycastHit{ray.GetPoint(boxHit.distance), boxHit.normal, boxHit.distance, Ref<Collider>(proxy.collider)};
}

// Nearer first; equal distances in creation order, so results are reproducible.
bool Nearer(const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->instanceId() < b.collider->instanceId();
}

// Finds the collider behind one side of a contact. For a body, the child index works because
// `colliders` has the same order as the compound's children. An index outside the list falls back
// to the first child, and a body without colliders gives null.
const ColliderProxy* ColliderAt(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == detail::kColliderObject) {
        return static_cast<const ColliderProxy*>(object->getUserPointer());
    }
    const auto& children = static_cast<const BodyProxy*>(object->getUserPointer())->colliders;
    if (children.empty()) return nullptr;
    const bool valid = childIndex >= 0 && childIndex < static_cast<int>(children.size());
    return children[valid ? childIndex : 0];
}

} // namespace

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<detail::BulletObjects>()) {
    bullet_->world.setGravity(ToBullet(gravity_));
    // Static colliders get new bounds only when Sync sees them move.
    bullet_->world.setForceUpdateAllAabbs(false);
}

// Components unregister before the engine drops its systems; whatever is
// left is taken out of Bullet before the proxies are freed.
PhysicsWorld::~PhysicsWorld() {
    // Clearing proxy_ in both loops leaves no component pointing to a proxy that is about to be
    // freed.
    for (auto& body : bodies_) {
        bullet_->world.removeRigidBody(body->body.get());
        body->rigidbody->proxy_ = nullptr;
    }
    for (auto& slot : colliders_) {
        if (slot.proxy->standalone) bullet_->world.removeCollisionObject(slot.proxy->standalone.get());
        slot.proxy->collider->proxy_ = nullptr;
    }
}

void PhysicsWorld::setGravity(const Vector3& metresPerSecondSquared) {
    gravity_ = metresPerSecondSquared;
    bullet_->world.setGravity(ToBullet(gravity_));
    // Bodies are flagged to ignore the world's own gravity, so each must be given the new value.
    // This also wakes the dynamic ones, which would otherwise go on sleeping under the old
    // gravity.
    for (auto& body : bodies_) ApplyBodySettings(*body);
}

// --- colliders -------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.proxy_) return;
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->collider = &collider;
    proxy->object = &collider.sceneObject();
    proxy->transform = &collider.transform();
    // Must run before the next steps: the shape takes its size from the box, and Attach takes its
    // pose or offset.
    UpdateGeometry(*proxy);
    proxy->shape = MakeBoxShape(proxy->box.halfExtents);
    collider.proxy_ = proxy.get();
    Attach(*proxy);
    // The braces are evaluated from left to right, so the transform and stamp are read before the
    // proxy is moved away.
    colliders_.push_back({proxy->transform, proxy->transform->changeStamp(), std::move(proxy)});
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy) return;
    // Detach comes before the erase below, which frees the proxy and its shape, so neither the
    // world nor a compound still refers to them.
    Detach(*proxy);
    collider.proxy_ = nullptr;
    std::erase_if(colliders_, [proxy](const detail::ColliderSlot& slot) { return slot.proxy.get() == proxy; });
}

void PhysicsWorld::MarkShapeChanged(Collider& collider) {
    if (!collider.proxy_) return;
    collider.proxy_->shapeDirty = true;
    // Tells Sync that some proxy is dirty, so that it reads the flags inside the proxies only when
    // needed. The new shape itself is made at the next Sync.
    shapesDirty_ = true;
}

void PhysicsWorld::RefreshTrigger(Collider& collider) {
    if (!collider.proxy_) return;
    // Whether a collider is a trigger decides if it joins a body and which filter it gets, so it
    // is taken out and placed afresh.
    Detach(*collider.proxy_);
    Attach(*collider.proxy_);
}

void PhysicsWorld::Attach(ColliderProxy& proxy) {
    BodyProxy* body = FindBody(*proxy.object);
    const bool trigger = proxy.collider->isTrigger();
    // Only solids join the compound. A trigger on the same object stays separate, since it must
    // not push anything or add to the body's inertia.
    if (body && !trigger) {
        proxy.body = body;
        body->colliders.push_back(&proxy);
        RebuildCompound(*body);
        return;
    }
    const Role role = !trigger ? Role::StaticSolid : body ? Role::BodyTrigger : Role::StaticTrigger;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(proxy.shape.get());
    // A standalone object sits at the box centre itself, so the offset is already in its pose and
    // no compound is needed.
    object->setWorldTransform(PoseOf(proxy.box));
    object->setUserPointer(&proxy);
    object->setUserIndex(detail::kColliderObject);
    int flags = role == Role::BodyTrigger ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Bullet still finds the trigger's contacts but does not push objects apart because of them.
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Static objects sleep so Bullet neither refreshes their bounds nor pairs
    // them with sleeping bodies; a body's trigger stays awake to follow it.
    object->forceActivationState(role == Role::BodyTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    bullet_->world.addCollisionObject(object.get(), GroupOf(role), MaskOf(role));
    proxy.standalone = std::move(object);
}

void PhysicsWorld::Detach(ColliderProxy& proxy) {
    if (BodyProxy* body = proxy.body) {
        // The collider leaves the list before the rebuild, so that the new compound no longer
        // points to its shape.
        std::erase(body->colliders, &proxy);
        proxy.body = nullptr;
        RebuildCompound(*body);
    } else if (proxy.standalone) {
        bullet_->world.removeCollisionObject(proxy.standalone.get());
        proxy.standalone.reset();
    }
}

void PhysicsWorld::ReplaceShape(ColliderProxy& proxy) {
    // The standalone object or the compound still points to the old shape at this moment. It is
    // held until the function returns, by which time both have been given the new one.
    std::unique_ptr<btBoxShape> old = std::move(proxy.shape); // freed once nothing uses it
    proxy.shape = MakeBoxShape(proxy.box.halfExtents);
    if (proxy.standalone) {
        proxy.standalone->setCollisionShape(proxy.shape.get());
        CleanPairs(*bullet_, *proxy.standalone);
    }
    if (proxy.body) RebuildCompound(*proxy.body);
}

// --- bodies ----------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    if (rigidbody.proxy_) return;
    auto proxy = std::make_unique<BodyProxy>();
    proxy->rigidbody = &rigidbody;
    proxy->object = &rigidbody.sceneObject();
    proxy->transform = &rigidbody.transform();
    proxy->role = RoleOf(rigidbody);
    // Bullet needs a shape from the start, so the body begins with an empty compound;
    // ReattachColliders fills it below.
    proxy->compound = std::make_unique<btCompoundShape>(false);
    // No motion state is passed: SyncBody and WriteBack carry poses between the transform and
    // Bullet.
    btRigidBody::btRigidBodyConstructionInfo info(MassOf(rigidbody), nullptr, proxy->compound.get());
    proxy->body = std::make_unique<btRigidBody>(info);

    btRigidBody& body = *proxy->body;
    // Otherwise Bullet would overwrite the body's gravity with the world's on adding it, and
    // useGravity would have no effect.
    body.setFlags(BT_DISABLE_WORLD_GRAVITY);
    body.setUserPointer(proxy.get());
    body.setUserIndex(detail::kBodyObject);
    body.setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
    const btTransform pose = PoseOf(*proxy->transform);
    body.setWorldTransform(pose);
    // Bullet measures a kinematic body's move from this pose. Setting both keeps the initial
    // placement from counting as motion.
    body.setInterpolationWorldTransform(pose);
    proxy->writtenPose = pose;
    proxy->stamp = proxy->transform->changeStamp();

    BodyProxy& added = *proxy;
    rigidbody.proxy_ = proxy.get();
    bodies_.push_back(std::move(proxy));
    // Attach looks the body up in bodies_, so the body must already be in the list. Solids on the
    // object move from standalone objects into the compound, and triggers take the role that
    // follows a body.
    ReattachColliders(added);
    // Needed even after the rebuilds, since a body without solid colliders has not had a rebuild.
    ApplyBodySettings(added);
    // Starts with the velocities kept in the component, where RemoveBody stores them, so a body
    // that is removed and added again keeps its motion.
    body.setLinearVelocity(ToBullet(rigidbody.velocity_));
    body.setAngularVelocity(ToBullet(rigidbody.angularVelocity_));
    bullet_->world.addRigidBody(&body, GroupOf(added.role), MaskOf(added.role));
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    BodyProxy* proxy = rigidbody.proxy_;
    if (!proxy) return;
    // Saved before the proxy goes, because from then on the component holds the only copy.
    rigidbody.velocity_ = FromBullet(proxy->body->getLinearVelocity());
    rigidbody.angularVelocity_ = FromBullet(proxy->body->getAngularVelocity());
    bullet_->world.removeRigidBody(proxy->body.get());
    rigidbody.proxy_ = nullptr;

    auto it = std::find_if(bodies_.begin(), bodies_.end(), [proxy](const auto& b) { return b.get() == proxy; });
    // Taken out of bodies_ but kept alive: FindBody must no longer find it, so that its colliders
    // become standalone, yet Detach still rebuilds its compound as they leave one by one.
    std::unique_ptr<BodyProxy> removed = std::move(*it);
    bodies_.erase(it);
    ReattachColliders(*removed); // its colliders become static
}

void PhysicsWorld::ReattachColliders(const BodyProxy& body) {
    for (auto& slot : colliders_) {
        // Matches the very same object. Colliders on child objects do not belong to the body, and
        // FindBody applies the same rule.
        if (slot.proxy->object != body.object) continue;
        Detach(*slot.proxy);
        Attach(*slot.proxy);
    }
}

BodyProxy* PhysicsWorld::FindBody(const SceneObject& object) const {
    for (const auto& body : bodies_) {
        if (body->object == &object) return body.get();
    }
    return nullptr;
}

void PhysicsWorld::RebuildCompound(BodyProxy& body) {
    // Built from scratch on each change, so that child indices match the order of
    // `body.colliders`.
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(body.colliders.size()));
    for (const ColliderProxy* child : body.colliders) {
        // Colliders share the body's object and thus its rotation, so each child needs only its
        // offset. The centre of mass stays at the object's origin, wherever the boxes are.
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(child->offset)), child->shape.get());
    }
    // The body is switched to the new compound before the old one is freed by the move below.
    body.body->setCollisionShape(compound.get());
    CleanPairs(*bullet_, *body.body);
    // A body that is not in the world has no bounds to refresh, as happens while AddBody and
    // RemoveBody move its colliders.
    if (body.body->getBroadphaseHandle()) bullet_->world.updateSingleAabb(body.body.get());
    body.compound = std::move(compound);
    // Must follow the move above, because it computes the inertia from `body.compound`.
    ApplyBodySettings(body); // the inertia follows the shape
}

void PhysicsWorld::RefreshBodySettings(Rigidbody& rigidbody) {
    BodyProxy* proxy = rigidbody.proxy_;
    if (!proxy) return;
    const Role role = RoleOf(rigidbody);
    if (role == proxy->role) {
        ApplyBodySettings(*proxy);
        return;
    }
    // Bullet fixes an object's filter and body lists when it is added, so a
    // switch between kinematic and dynamic re-adds the body, at rest where
    // its transform is.
    btRigidBody& body = *proxy->body;
    bullet_->world.removeRigidBody(&body);
    proxy->role = role;
    // Done while the body is out of the world, since Bullet sorts it by the flags set here when it
    // is added again.
    ApplyBodySettings(*proxy);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    const btTransform pose = PoseOf(*proxy->transform);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    proxy->writtenPose = pose;
    proxy->stamp = proxy->transform->changeStamp();
    bullet_->world.addRigidBody(&body, GroupOf(role), MaskOf(role));
}

void PhysicsWorld::ApplyBodySettings(BodyProxy& proxy) {
    btRigidBody& body = *proxy.body;
    const Rigidbody& settings = *proxy.rigidbody;
    if (proxy.role == Role::Kinematic) {
        // Zero mass makes Bullet mark the body as static, so the flags have to be corrected after
        // this call and not before.
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        // Kinematic, not static: Bullet then derives its velocity from its moves.
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        const float mass = MassOf(settings);
        // For a cube of side 1 the inertia is mass * (1 + 1) / 12, so a mass of 6 gives 1 on each
        // axis.
        btVector3 inertia(mass / 6.0f, mass / 6.0f, mass / 6.0f); // a unit cube's, for a body without colliders
        if (!proxy.colliders.empty()) proxy.compound->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // An ordinary state change does not leave DISABLE_DEACTIVATION, so a body that was
        // kinematic must be forced out of it or it could never sleep.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    body.updateInertiaTensor();
    const bool gravity = settings.useGravity() && proxy.role == Role::Dynamic;
    // Comes after the mass is set, because Bullet stores gravity as a force computed from the
    // current mass.
    body.setGravity(gravity ? ToBullet(gravity_) : btVector3(0, 0, 0));
}

// This and the functions down to IsSleeping use proxy_ unchecked, so the body must have been
// added.
Vector3 PhysicsWorld::velocity(const Rigidbody& body) const {
    return FromBullet(body.proxy_->body->getLinearVelocity());
}

void PhysicsWorld::setVelocity(Rigidbody& body, const Vector3& metresPerSecond) {
    body.proxy_->body->setLinearVelocity(ToBullet(metresPerSecond));
    // A sleeping body would ignore its new velocity, so it is woken.
    body.proxy_->body->activate(true);
}

Vector3 PhysicsWorld::angularVelocity(const Rigidbody& body) const {
    return FromBullet(body.proxy_->body->getAngularVelocity());
}

void PhysicsWorld::setAngularVelocity(Rigidbody& body, const Vector3& radiansPerSecond) {
    body.proxy_->body->setAngularVelocity(ToBullet(radiansPerSecond));
    body.proxy_->body->activate(true);
}

void PhysicsWorld::AddForce(Rigidbody& rigidbody, const Vector3& force, ForceMode mode) {
    // Kinematic bodies move only with their transform, so forces on them are dropped.
    if (rigidbody.proxy_->role != Role::Dynamic) return;
    btRigidBody& body = *rigidbody.proxy_->body;
    const btVector3 f = ToBullet(force);
    // The force acts at the centre of mass and causes no spin. For f = 10, mass 2 and a step of
    // 0.02 s, the speed changes by 0.1 with Force, 0.2 with Acceleration, 5 with Impulse and 10
    // with VelocityChange. The first two add up until the next step; the others act at once.
    switch (mode) {
    case ForceMode::Force: body.applyCentralForce(f); break;
    case ForceMode::Acceleration: body.applyCentralForce(f * MassOf(rigidbody)); break;
    case ForceMode::Impulse: body.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + f); break;
    }
    body.activate(true);
}

void PhysicsWorld::Sleep(Rigidbody& rigidbody) {
    if (rigidbody.proxy_->role != Role::Dynamic) return;
    btRigidBody& body = *rigidbody.proxy_->body;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // Forces gathered since the last step are dropped too, or they would act once the body wakes.
    body.clearForces();
    body.setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::WakeUp(Rigidbody& rigidbody) { rigidbody.proxy_->body->activate(true); }

bool PhysicsWorld::IsSleeping(const Rigidbody& rigidbody) const {
    // False for kinematic bodies, whose deactivation is switched off.
    return rigidbody.proxy_->body->getActivationState() == ISLAND_SLEEPING;
}

// --- stepping --------------------------------------------------------------

void PhysicsWorld::Sync() {
    for (detail::ColliderSlot& slot : colliders_) {
        const std::uint64_t stamp = slot.transform->changeStamp();
        // The global flag is tested first, so an unmoved collider usually costs one stamp
        // comparison and its proxy is not read.
        if (stamp == slot.stamp && !(shapesDirty_ && slot.proxy->shapeDirty)) continue;
        slot.stamp = stamp;
        SyncCollider(*slot.proxy);
    }
    shapesDirty_ = false;
    // Bodies follow the colliders, so a compound changed above is already in place when the body
    // moves and its bounds are refreshed.
    for (auto& body : bodies_) SyncBody(*body);
}

void PhysicsWorld::SyncCollider(ColliderProxy& proxy) {
    proxy.shapeDirty = false;
    if (UpdateGeometry(proxy)) ReplaceShape(proxy);
    // Solids of a body have no pose of their own in Bullet: their world box was updated above for
    // ray casts, and SyncBody moves the body.
    if (proxy.standalone) {
        proxy.standalone->setWorldTransform(PoseOf(proxy.box));
        // Bullet does not refresh the bounds of static objects here, so without this call steps
        // and ray casts would look in the old place.
        bullet_->world.updateSingleAabb(proxy.standalone.get());
    }
}

// A transform moved by anyone but WriteBack moves the body there.
void PhysicsWorld::SyncBody(BodyProxy& proxy) {
    const std::uint64_t stamp = proxy.transform->changeStamp();
    if (stamp == proxy.stamp) return;
    proxy.stamp = stamp;
    btRigidBody& body = *proxy.body;
    const btTransform pose = PoseOf(*proxy.transform);
    body.setWorldTransform(pose);
    // A kinematic body keeps its old interpolation pose, so Bullet reads the difference as motion:
    // 0.1 units in a step of 0.02 s gives 5 units per second. A dynamic body is simply placed
    // there, keeps its velocity and is woken.
    if (proxy.role == Role::Dynamic) {
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
    }
    proxy.writtenPose = pose;
    bullet_->world.updateSingleAabb(&body);
}

void PhysicsWorld::Step(double seconds) {
    for (auto& body : bodies_) body->velocityBeforeStep = FromBullet(body->body->getLinearVelocity());
    // No sub-steps: one Bullet step of exactly the engine's fixed step.
    bullet_->world.stepSimulation(static_cast<btScalar>(seconds), 0);
    for (auto& body : bodies_) {
        // Bullet derives a kinematic body's velocity from this step's move.
        if (body->role == Role::Kinematic) body->velocityBeforeStep = FromBullet(body->body->getLinearVelocity());
        // Bodies at rest cost little here, as WriteBack returns when the pose is unchanged.
        WriteBack(*body);
    }
}

void PhysicsWorld::WriteBack(BodyProxy& proxy) {
    if (proxy.role != Role::Dynamic) return;
    btRigidBody& body = *proxy.body;
    const btTransform& pose = body.getWorldTransform();
    // An exact comparison is enough, since a sleeping body's pose is not touched. Skipping the
    // write keeps the transform's stamp, so its colliders need no sync either.
    if (pose == proxy.writtenPose) return;
    proxy.transform->setPosition(FromBullet(pose.getOrigin()));
    proxy.transform->setRotation(FromBullet(pose.getRotation()));
    // Read after both writes, so SyncBody does not take them for a move from outside. The collider
    // slots keep their older stamps, so the next Sync updates their boxes.
    proxy.stamp = proxy.transform->changeStamp();
    proxy.writtenPose = pose;
    // Bullet refreshes bounds before integrating; ray casts need them after.
    bullet_->world.updateSingleAabb(&body);
}

void PhysicsWorld::CollectContacts(ContactTracker& tracker) const {
    auto velocityOf = [this](const ColliderProxy& proxy) {
        // A trigger has no `body` even when its object has one, so the object is looked up.
        // Without a body the velocity is zero.
        const BodyProxy* body = proxy.body ? proxy.body : FindBody(*proxy.object);
        return body ? body->velocityBeforeStep : Vector3(0, 0, 0);
    };
    btCollisionDispatcher& dispatcher = bullet_->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        // Bullet keeps points closer than its contact threshold (2 cm), like
        // the contact offset of common engines: such a pair counts as touching.
        if (manifold->getNumContacts() == 0) continue;
        // One point stands for the whole manifold, even when a face rests on several.
        const btManifoldPoint& point = manifold->getContactPoint(0);
        const ColliderProxy* a = ColliderAt(manifold->getBody0(), point.m_index0);
        const ColliderProxy* b = ColliderAt(manifold->getBody1(), point.m_index1);
        // Colliders on the same object do not report each other, such as a body's solid and the
        // trigger around it.
        if (!a || !b || a->object == b->object) continue;
        if (a->collider->destroying() || b->collider->destroying()) continue;
        ContactRecord contact;
        contact.a = a->collider;
        contact.b = b->collider;
        contact.idA = a->collider->instanceId();
        contact.idB = b->collider->instanceId();
        contact.trigger = a->collider->isTrigger() || b->collider->isTrigger();
        // The surfaces may overlap or be slightly apart, so the point halfway between them is
        // used.
        contact.point = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        // Bullet's normal points from b towards a; Dispatch turns it round for b's listeners.
        contact.normal = FromBullet(point.m_normalWorldOnB);
        contact.velocityA = velocityOf(*a);
        contact.velocityB = velocityOf(*b);
        tracker.Add(std::move(contact));
    }
}

// --- ray casts -------------------------------------------------------------

template <class Visit>
void PhysicsWorld::VisitRayCandidates(const RayQuery& query, Visit&& visit) {
    // Objects moved since the last step are mirrored first, so the bounds and boxes below are
    // current.
    Sync();
    // Bullet needs a finite segment: no ray goes further than the far side
    // of the bounds of everything in the world.
    btVector3 worldMin, worldMax;
    bullet_->broadphase.getBroadphaseAabb(worldMin, worldMax);
    const Vector3 worldCenter = FromBullet((worldMin + worldMax) * 0.5f);
    const float worldRadius = 0.5f * glm::length(FromBullet(worldMax - worldMin));
    // Distance to the centre of the bounds plus half their diagonal. With the centre 10 away and a
    // half diagonal of 5, an infinite ray is cut to 15, while one of length 3 stays at 3.
    const float reach = glm::length(worldCenter - query.ray.origin) + worldRadius;
    const float length = std::min(query.maxDistance, reach);
    if (!(length >= 0.0f)) return;
    RayCandidates<std::remove_reference_t<Visit>> candidates(query, length, visit);
    bullet_->broadphase.rayTest(ToBullet(query.ray.origin), ToBullet(query.ray.GetPoint(length)), candidates);
}

bool PhysicsWorld::RaycastClosest(const RayQuery& query, RaycastHit& hit) {
    const ColliderProxy* nearest = nullptr;
    BoxRayHit nearestHit;
    // Keeps the best candidate so far. Ties go to the lower instance id, as in Nearer, so the
    // result is the first entry RaycastAll would give.
    VisitRayCandidates(query, [&](const ColliderProxy& proxy, const BoxRayHit& boxHit) {
        const bool closer = !nearest || boxHit.distance < nearestHit.distance ||
                            (boxHit.distance == nearestHit.distance &&
                             proxy.collider->instanceId() < nearest->collider->instanceId());
        if (!closer) return;
        nearest = &proxy;
        nearestHit = boxHit;
    });
    if (!nearest) return false;
    hit = MakeHit(query.ray, *nearest, nearestHit);
    return true;
}

void PhysicsWorld::RaycastAll(const RayQuery& query, std::vector<RaycastHit>& hits) {
    // The vector may be a reused buffer, so earlier hits are removed first; its capacity stays.
    hits.clear();
    VisitRayCandidates(query, [&](const ColliderProxy& proxy, const BoxRayHit& boxHit) {
        hits.push_back(MakeHit(query.ray, proxy, boxHit));
    });
    // Candidates come in broadphase order, and RaycastNonAlloc depends on this sort when it keeps
    // only the first hits.
    std::sort(hits.begin(), hits.end(), Nearer);
}

} // namespace engine
