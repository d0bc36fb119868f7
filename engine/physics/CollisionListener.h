#pragma once
// CollisionListener: the interface a component implements to hear about its
// object's colliders touching others. Inherit it beside Behaviour and
// override what you need.
//
// After each physics step the PhysicsSystem calls, for every pair of
// colliders that touch (within a small contact offset), Enter on the first
// step they touch, Stay on each later step, and Exit on the first step they
// no longer do. Pairs where either collider is a trigger get the Trigger
// calls instead. The calls go to every listener component of both objects
// while the object is active, whether the component is enabled or not (as
// collision messages are). Static colliders (no Rigidbody) never report
// contacts among themselves, nor do two kinematic bodies, nor a kinematic
// body and a static solid collider. A collider that is disabled or destroyed
// leaves its pairs without an Exit call.
//
// The references passed stay valid for the call only.
namespace engine {

class Collider;
struct Collision;

class CollisionListener {
public:
    virtual ~CollisionListener() = default;

protected:
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }

private:
    friend class PhysicsSystem;
};

} // namespace engine
