#pragma once
// Rigidbody: puts its object under physics. The solid colliders on the same
// object make up the body's shape (a body without colliders still moves but
// touches nothing). Colliders on child objects are not part of the body:
// they stay static colliders that follow their transforms (and collide with it).
//
// A dynamic body falls under gravity, reacts to forces and contacts, and
// writes its pose (world position and rotation) back to its transform after
// every physics step. A kinematic body is moved only through its transform
// and pushes dynamic bodies out of its way. Setting the transform of a
// dynamic body moves the body there (a teleport).
//
// While the body is disabled or its object inactive it is out of the world:
// velocities set then are used when it comes back, forces are ignored.
//
// Usual order of calls: object->AddComponent<BoxCollider>() ->
// object->AddComponent<Rigidbody>() -> setMass / setIsKinematic /
// setUseGravity -> AddForce / setVelocity -> (physics steps).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"

namespace engine {

namespace detail {
struct BodyProxy;
}
struct RigidbodyFields;

class Rigidbody final : public Behaviour {
public:
    static constexpr float kMinMass = 1e-7f;

    ~Rigidbody() override;

    /// Kilograms; values below kMinMass are raised to it. Default 1.
    float mass() const { return mass_; }
    void setMass(float kilograms);
    /// Whether gravity (Physics::gravity) acts on the body. Default true.
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    /// Whether the body is moved by its transform instead of by physics.
    /// Becoming dynamic starts the body at rest. Default false.
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);

    /// Metres per second, world axes. Setting it wakes the body.
    Vector3 velocity() const;
    void setVelocity(const Vector3& metresPerSecond);
    /// Radians per second about world axes. Setting it wakes the body.
    Vector3 angularVelocity() const;
    void setAngularVelocity(const Vector3& radiansPerSecond);

    /// Pushes the body's centre (world axes; units depend on `mode`). Wakes
    /// the body. Ignored for kinematic bodies and bodies out of the world.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    /// Stops the body and puts it to sleep: it stays still until it is
    /// touched, pushed, given a velocity or woken.
    void Sleep();
    void WakeUp();
    /// True while the body sleeps, and while it is out of the world.
    bool IsSleeping() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct RigidbodyFields;
    detail::BodyProxy* proxy_ = nullptr; // set while in the physics world
    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    // Velocities while out of the world.
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
};

} // namespace engine
