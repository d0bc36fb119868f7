/*
 * Keeps a body's settings and velocities usable whether or not it is in the physics world.
 * Enabling adds the body to the world and disabling removes it. While proxy_ is set, calls are
 * forwarded to the world; otherwise settings and velocities just stay in the members.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/reflect/Registrar.h"

namespace engine {
namespace {
PhysicsWorld& World() { return PhysicsSystem::Get().world(); }
} // namespace

// Data sets fields before the body is enabled; the world clamps the mass.
struct RigidbodyFields {
    static void Describe(reflect::TypeBuilder<Rigidbody>& t) {
        t.Field("mass", &Rigidbody::mass_);
        t.Field("useGravity", &Rigidbody::useGravity_);
        t.Field("isKinematic", &Rigidbody::isKinematic_);
    }
};
WM_REFLECT_COMPONENT(Rigidbody, Behaviour, RigidbodyFields::Describe(t););

Rigidbody::~Rigidbody() {
    if (!proxy_) return;
    // Find may return null, and then there is no world to leave.
    if (PhysicsSystem* system = PhysicsSystem::Find()) system->world().RemoveBody(*this);
}

void Rigidbody::OnEnable() { World().AddBody(*this); }

void Rigidbody::OnDisable() {
    if (PhysicsSystem* system = PhysicsSystem::Find()) system->world().RemoveBody(*this);
}

void Rigidbody::setMass(float kilograms) {
    // The test is false for NaN, so NaN, 0 and -5 all store kMinMass.
    mass_ = kilograms >= kMinMass ? kilograms : kMinMass; // NaN too
    if (proxy_) World().RefreshBodySettings(*this);
}

void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    if (proxy_) World().RefreshBodySettings(*this);
}

void Rigidbody::setIsKinematic(bool kinematic) {
    // A repeated value stops here, so only a real change refreshes the body.
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (proxy_) World().RefreshBodySettings(*this);
}

Vector3 Rigidbody::velocity() const { return proxy_ ? World().velocity(*this) : velocity_; }

void Rigidbody::setVelocity(const Vector3& metresPerSecond) {
    if (proxy_) {
        // velocity_ is not updated on this path, so read through velocity(), not the member.
        World().setVelocity(*this, metresPerSecond);
    } else {
        velocity_ = metresPerSecond;
    }
}

Vector3 Rigidbody::angularVelocity() const { return proxy_ ? World().angularVelocity(*this) : angularVelocity_; }

void Rigidbody::setAngularVelocity(const Vector3& radiansPerSecond) {
    if (proxy_) {
        World().setAngularVelocity(*this, radiansPerSecond);
    } else {
        angularVelocity_ = radiansPerSecond;
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Nothing is queued: a force given without a proxy is lost.
    if (proxy_) World().AddForce(*this, force, mode);
}

void Rigidbody::Sleep() {
    if (proxy_) World().Sleep(*this);
}

void Rigidbody::WakeUp() {
    if (proxy_) World().WakeUp(*this);
}

// The short circuit keeps a body without a proxy from reaching the world's query.
bool Rigidbody::IsSleeping() const { return !proxy_ || World().IsSleeping(*this); }

} // namespace engine
