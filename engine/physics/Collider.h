#pragma once
// Collider: the base of the physics shapes. A collider follows its object's
// transform (world position, rotation and lossy scale, re-parenting
// included) and takes part in ray casts and contacts while it is enabled on
// an object active in the hierarchy; disabled or inactive, it is out of the
// physics world and is never hit.
//
// A solid collider on an object with a Rigidbody is part of that body and
// moves with it; without one the collider is static (it still moves when
// its transform is moved). A trigger is never solid: it only reports
// OnTriggerEnter/Stay/Exit (see CollisionListener) and is hit by ray casts
// when the query asks for triggers.
//
// Usual order of calls: object->AddComponent<BoxCollider>() -> setSize /
// setCenter / setIsTrigger -> (physics steps, ray casts) -> setEnabled(false).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody;
namespace detail {
struct ColliderProxy;
}
struct ColliderFields;

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);

    /// The Rigidbody on this collider's object while it is in the physics
    /// world, else null. Valid until that body is disabled or destroyed.
    Rigidbody* attachedRigidbody() const;

    /// The collider's solid as a box in its object's local space, before the
    /// object's scale: its centre and its full size (world units).
    virtual Vector3 shapeCenter() const = 0;
    virtual Vector3 shapeSize() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Derived shapes call this when shapeCenter or shapeSize changes.
    void NotifyShapeChanged();

private:
    friend class PhysicsWorld;
    friend struct ColliderFields;
    detail::ColliderProxy* proxy_ = nullptr; // set while in the physics world
    bool isTrigger_ = false;
};

} // namespace engine
