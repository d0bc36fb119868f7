#pragma once
// QueryTriggerInteraction: whether a ray cast reports trigger colliders.
namespace engine {

enum class QueryTriggerInteraction {
    UseGlobal, ///< follow Physics::queriesHitTriggers()
    Ignore,    ///< never report triggers
    Collide,   ///< always report triggers
};

} // namespace engine
