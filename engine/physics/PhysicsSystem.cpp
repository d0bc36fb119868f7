/*
 * Runs one physics step per fixed update and turns its contacts into listener callbacks. FixedStep
 * has the world report touching pairs to the tracker, which fills events_ with enter, stay and
 * exit events. Dispatch sends each event twice, once to each collider's object with the other
 * collider as argument. Callbacks can change the scene, so Deliver works through Refs and checks
 * them again before each call.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<PhysicsWorld>()) {}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Get() { return Engine::current().GetOrAddSystem<PhysicsSystem>(); }

PhysicsSystem* PhysicsSystem::Find() {
    // Unlike Get, this creates neither an engine nor a system, so callers must handle null.
    return Engine::exists() ? Engine::current().FindSystem<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::AddCollider(Collider& collider) { world_->AddCollider(collider); }

void PhysicsSystem::RemoveCollider(Collider& collider) {
    world_->RemoveCollider(collider);
    tracker_.Forget(collider.instanceId());
}

void PhysicsSystem::FixedStep(double seconds) {
    // Sync comes first so that the step starts from the current transforms, and contacts are read
    // only after the step has updated them. Callbacks run last, when Bullet is no longer stepping.
    world_->Sync();
    world_->Step(seconds);
    world_->CollectContacts(tracker_);
    tracker_.EndStep(events_);
    for (const ContactEvent& event : events_) Dispatch(event);
}

void PhysicsSystem::Dispatch(const ContactEvent& event) {
    const ContactRecord& c = event.contact;
    const ContactPhase phase = event.phase;
    if (c.trigger) {
        auto call = [phase](CollisionListener& listener, Collider& other) {
            switch (phase) {
            case ContactPhase::Enter: listener.OnTriggerEnter(other); break;
            case ContactPhase::Stay: listener.OnTriggerStay(other); break;
            case ContactPhase::Exit: listener.OnTriggerExit(other); break;
            }
        };
        Deliver(c.a, c.b, call);
        Deliver(c.b, c.a, call);
        return;
    }
    // Each side sees the contact from its own point of view. If a moves at (0, -5, 0) and b rests,
    // a is told a relative velocity of (0, 5, 0) and b is told (0, -5, 0); the normal flips in the
    // same way.
    auto collisionCall = [phase, &c](bool first) {
        return [phase, &c, first](CollisionListener& listener, Collider& other) {
            Collision collision;
            collision.collider = &other;
            collision.rigidbody = other.attachedRigidbody();
            collision.relativeVelocity = first ? c.velocityB - c.velocityA : c.velocityA - c.velocityB;
            collision.point = c.point;
            collision.normal = first ? c.normal : -c.normal;
            switch (phase) {
            case ContactPhase::Enter: listener.OnCollisionEnter(collision); break;
            case ContactPhase::Stay: listener.OnCollisionStay(collision); break;
            case ContactPhase::Exit: listener.OnCollisionExit(collision); break;
            }
        };
    };
    Deliver(c.a, c.b, collisionCall(true));
    Deliver(c.b, c.a, collisionCall(false));
}

template <class Call>
void PhysicsSystem::Deliver(const Ref<Collider>& self, const Ref<Collider>& other, const Call& call) {
    Collider* target = self.get();
    if (!target || target->destroying() || !target->sceneObject().activeInHierarchy()) return;
    // Listeners are gathered first: a callback may add or remove components.
    listeners_.clear();
    for (const auto& component : target->sceneObject().components()) {
        if (!component->destroying() && dynamic_cast<CollisionListener*>(component.get())) {
            listeners_.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& ref : listeners_) {
        Component* component = ref.get();
        Collider* otherCollider = other.get();
        // Without the other collider there is nothing left to report, so the whole delivery ends;
        // a lost listener is merely skipped.
        if (!otherCollider || otherCollider->destroying()) return;
        if (!component || component->destroying()) continue;
        // The cast cannot give null, because only components that passed the same cast were
        // gathered.
        call(*dynamic_cast<CollisionListener*>(component), *otherCollider);
    }
}

} // namespace engine
