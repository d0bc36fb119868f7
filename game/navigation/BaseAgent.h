#pragma once
// BaseAgent: walks one animal over the navigation map. It finds the nodes
// nearest to itself and to a destination, asks AStar for a route, turns it
// into a Line (start, inner nodes as control points, end) sampled at five
// points per inner node (five for a one-square step) and walks from point to
// point at `defaulSpeed`, easing its body round towards each next point.
//
// All agents are stepped by one shared pool ("AgentsCoroutine"), not by
// their own Update: Resume registers the agent, a finished or cancelled
// walk leaves it. An agent of size c stands with its reference node at the
// smallest-X, smallest-Y corner of its c x c block; its visual position is
// `offset` = ((c - 1) / 2, 0, (c - 1) / 2) from there.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/navigation/CheckRule.h"
#include "game/navigation/IPathfinder.h"
#include "game/navigation/Line.h"
#include "game/services/IPooledCoroutine.h"

namespace Marrowick::Wildmere {

class MainCoroutine;

class BaseAgent : public engine::Behaviour, public Tools::IPathfinder, public IPooledCoroutine {
public:
    /// The shared pool of all agents; made on first use and after its object went away.
    static MainCoroutine* AgentCoroutine();

    const Tools::IRules* rule() const override { return &rule_; }
    void setRule(const Tools::IRules* rules) override;
    const CheckRule& checkRule() const { return rule_; }
    bool Ready() const override { return isReady_; }
    Tools::PathStatus Status() const override { return Tools::PathStatus::NONE; }
    Tools::PathState State() const override { return state_; }
    float Speed() const override { return defaulSpeed; }
    void setSpeed(float speed) override { defaulSpeed = speed; }
    const engine::Vector3& Destination() const override { return destination_; }
    const engine::Vector3& EffectiveDestination() const override { return effectiveDestination_; }
    /// World position minus `offset`: where the reference node should be.
    engine::Vector3 AgentPos() const;
    const engine::Vector3& offset() const { return offset_; }

    /// With a map: ready, offset from the rule's size, and snapped to the
    /// nearest node admitting the rule. Null: not ready, no map.
    void LoadLevel(std::shared_ptr<Tools::BaseMap> map) override;
    /// Plans a route from the agent's node to the node nearest `destination`;
    /// the walk ends at most half a square past the last node towards
    /// `destination`. Starts walking when `move`. Nothing when not ready.
    void InitiateMove(const engine::Vector3& destination, bool move) override;
    /// Rebuilds the curve from the current route (nothing without one).
    void SetSmoothLine();
    void Pause() override { state_ = Tools::PathState::PAUSED; }
    /// Nothing while walking a valid curve; otherwise MOVING and in the pool.
    void Resume() override;
    void Cancel() override;
    float GetDistanceRemaining() const override;
    /// Places the agent on node `id` when that node admits its rule.
    void SetActorTo(int id);
    /// One frame of walking; called by the pool.
    void Compute() override;

    /// The current curve's points; empty before the first walk.
    const std::vector<engine::Vector3>& CurvePoints() const;
    /// Degrees of turn still to perform about the vertical axis.
    float angle() const { return angle_; }

    // Scene data.
    CheckRule rule_;
    /// World units per second; also the turning rate factor.
    float defaulSpeed = 1.0f;
    /// Turn gradually (a fraction speed x dt of what remains per frame).
    bool smooth = true;
    /// Start a new turn at every reached point even while one is under way.
    bool bounce = false;

protected:
    void OnDestroy() override;

private:
    void StepTowards(const engine::Vector3& target, float step);
    void TurnTowardsNextPoint();
    void Turn(float dt);

    bool isReady_ = false;
    Tools::PathState state_ = Tools::PathState::STANDBY;
    engine::Vector3 destination_{0, 0, 0};
    engine::Vector3 effectiveDestination_{0, 0, 0};
    /// Positions of the current route's inner nodes (copied: nodes go with a rebuild).
    std::vector<engine::Vector3> path_;
    bool hasPath_ = false;
    std::vector<Tools::IConnection*> route_;
    std::unique_ptr<Tools::Line> nextLine_;
    int linePos_ = 0;
    std::shared_ptr<Tools::BaseMap> map_;
    engine::Vector3 offset_{0, 0, 0};
    float angle_ = 0.0f;

    static inline engine::Ref<MainCoroutine> agentR_;
};

} // namespace Marrowick::Wildmere
