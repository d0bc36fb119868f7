#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registrar.h"

namespace engine {

// Data sets fields before the collider is enabled, so it reads them when it
// joins the physics world.
struct ColliderFields {
    static void Describe(reflect::TypeBuilder<Collider>& t) { t.Field("isTrigger", &Collider::isTrigger_); }
};
WM_REFLECT_COMPONENT(Collider, Behaviour, ColliderFields::Describe(t););

Collider::~Collider() {
    if (!proxy_) return;
    if (PhysicsSystem* system = PhysicsSystem::Find()) system->RemoveCollider(*this);
}

void Collider::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (proxy_) PhysicsSystem::Get().world().RefreshTrigger(*this);
}

// A body is in the physics world exactly while it is active and enabled.
Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* body = GetComponent<Rigidbody>();
    return body && body->isActiveAndEnabled() ? body : nullptr;
}

void Collider::OnEnable() { PhysicsSystem::Get().AddCollider(*this); }

void Collider::OnDisable() {
    if (PhysicsSystem* system = PhysicsSystem::Find()) system->RemoveCollider(*this);
}

void Collider::NotifyShapeChanged() {
    if (proxy_) PhysicsSystem::Get().world().MarkShapeChanged(*this);
}

} // namespace engine
