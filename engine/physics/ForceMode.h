#pragma once
// ForceMode: how Rigidbody::AddForce reads its vector.
namespace engine {

enum class ForceMode {
    Force,          ///< newtons, applied over the next physics step (uses the mass)
    Acceleration,   ///< metres per second squared over the next step (ignores the mass)
    Impulse,        ///< newton-seconds, applied at once (uses the mass)
    VelocityChange, ///< metres per second added at once (ignores the mass)
};

} // namespace engine
