#pragma once
// Collision: what a collision callback learns about the contact with another
// collider. Built for each call; copy what you need to keep.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;

struct Collision {
    /// The other collider.
    Ref<Collider> collider;
    /// The other collider's rigid body; null for a static collider.
    Ref<Rigidbody> rigidbody;
    /// The other body's velocity minus this one's (metres per second), as they
    /// were before the physics step resolved the contact: an object falling
    /// onto the ground sees a positive y.
    Vector3 relativeVelocity{0, 0, 0};
    /// A world point of the contact.
    Vector3 point{0, 0, 0};
    /// Unit contact normal pointing from the other collider towards this one.
    Vector3 normal{0, 0, 0};
};

} // namespace engine
