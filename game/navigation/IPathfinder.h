#pragma once
// IPathfinder: the contract of a walker on a navigation map. Usual order:
// LoadLevel(map), then InitiateMove(destination, true) for each walk, with
// Pause / Resume / Cancel in between; read State between frames.
#include <memory>

#include "engine/core/Math.h"
#include "game/navigation/BaseMap.h"
#include "game/navigation/PathState.h"
#include "game/navigation/PathStatus.h"

namespace Marrowick::Wildmere::Tools {

class IPathfinder {
public:
    virtual ~IPathfinder() = default;
    /// The agent's rule record; valid while the agent lives.
    virtual const IRules* rule() const = 0;
    /// Takes a copy of `rules` when the agent understands it; else nothing.
    virtual void setRule(const IRules* rules) = 0;
    virtual bool Ready() const = 0;
    virtual PathStatus Status() const = 0;
    virtual PathState State() const = 0;
    /// World units per second.
    virtual float Speed() const = 0;
    virtual void setSpeed(float speed) = 0;
    /// The position last asked for, and where the walk will end (world units).
    virtual const engine::Vector3& Destination() const = 0;
    virtual const engine::Vector3& EffectiveDestination() const = 0;
    /// Gives the agent a map (null takes it away).
    virtual void LoadLevel(std::shared_ptr<BaseMap> map) = 0;
    virtual void InitiateMove(const engine::Vector3& destination, bool move) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Cancel() = 0;
    /// World units still to walk along the current curve; 0 when not walking.
    virtual float GetDistanceRemaining() const = 0;
};

} // namespace Marrowick::Wildmere::Tools
