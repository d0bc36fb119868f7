#pragma once
// PhysicsSystem: the physics module's hook into the frame. It owns the
// physics world (Bullet), steps it by exactly the engine's fixed step after
// the FixedUpdates, and then calls the collision and trigger callbacks (see
// CollisionListener). One exists per Engine, made on first use; game code
// uses Physics, colliders and rigid bodies rather than this class.
//
// FixedStep order: mirror moved transforms and changed settings -> step ->
// write dynamic bodies' poses to their transforms -> callbacks. Callbacks
// may change the scene (destroy, disable, move, re-parent); those changes
// take effect for the callbacks still to come in the same step.
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class CollisionListener;
class Component;

class PhysicsSystem final : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    /// The current Engine's physics system, made on first use.
    static PhysicsSystem& Get();
    /// The current Engine's physics system, or null when there is none (yet).
    static PhysicsSystem* Find();

    void FixedStep(double seconds) override;

    PhysicsWorld& world() { return *world_; }
    /// Whether ray casts asking QueryTriggerInteraction::UseGlobal hit triggers. Default true.
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    /// Ray-cast scratch buffer for queries that write into caller-owned spans.
    std::vector<RaycastHit>& hitBuffer() { return hitBuffer_; }

    // Collider membership (the collider calls these from OnEnable/OnDisable).
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);

private:
    void Dispatch(const ContactEvent& event);
    /// Calls `call(listener, other)` for each listener on `self`'s object,
    /// re-checking before each call that both colliders still exist.
    template <class Call> void Deliver(const Ref<Collider>& self, const Ref<Collider>& other, const Call& call);

    std::unique_ptr<PhysicsWorld> world_;
    ContactTracker tracker_;
    std::vector<ContactEvent> events_;
    std::vector<Ref<Component>> listeners_;
    std::vector<RaycastHit> hitBuffer_;
    bool queriesHitTriggers_ = true;
};

} // namespace engine
