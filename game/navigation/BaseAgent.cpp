/*
 * Turns a destination into movement spread over frames. InitiateMove snaps both ends to map nodes,
 * has AStar fill the route and resamples it into a curve; Compute then consumes that curve through
 * linePos_ each time the pool steps the agent. Curve points lie in reference-node space, so
 * offset_ is added when one becomes a body position and subtracted again by AgentPos. LoadLevel
 * has to supply a map first, since InitiateMove does nothing without one.
 */
#include "game/navigation/BaseAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Registrar.h"
#include "game/navigation/AStar.h"
#include "game/navigation/Distance.h"
#include "game/navigation/Rule.h"
#include "game/services/MainCoroutine.h"

namespace Marrowick::Wildmere {

WM_REFLECT_ENUM(RuleGroundCapability, {{"Ground", RuleGroundCapability::Ground},
                                       {"Water", RuleGroundCapability::Water},
                                       {"GroundAndWater", RuleGroundCapability::GroundAndWater}});
WM_REFLECT_RECORD(CheckRule, t.Field("clearance", &CheckRule::clearance); t.Field("capability", &CheckRule::capability););
WM_REFLECT_COMPONENT(BaseAgent, engine::Behaviour, t.Field("rule", &BaseAgent::rule_);
                     t.Field("defaulSpeed", &BaseAgent::defaulSpeed); t.Field("smooth", &BaseAgent::smooth);
                     t.Field("bounce", &BaseAgent::bounce););

using Tools::PathState;

MainCoroutine* BaseAgent::AgentCoroutine() {
    if (!agentR_) agentR_ = MainCoroutine::CreateNewPool("AgentsCoroutine");
    return agentR_.get();
}

void BaseAgent::setRule(const Tools::IRules* rules) {
    // The rule is copied, so the caller's object need not outlive the call; null or another rule
    // type leaves the current one in place. offset_ follows a changed clearance only at the next
    // LoadLevel.
    if (const auto* check = dynamic_cast<const CheckRule*>(rules)) rule_ = *check;
}

engine::Vector3 BaseAgent::AgentPos() const { return transform().position() - offset_; }

void BaseAgent::LoadLevel(std::shared_ptr<Tools::BaseMap> map) {
    map_ = std::move(map);
    isReady_ = map_ != nullptr;
    if (!isReady_) return;
    // Clearance 1 gives no offset, clearance 3 gives (1, 0, 1). This has to precede the search
    // below, because AgentPos subtracts offset_.
    const float half = static_cast<float>(rule_.clearance - 1) * 0.5f;
    offset_ = {half, 0.0f, half};
    if (const Tools::IConnection* nearest = map_->GetNearest(AgentPos(), &rule_))
        transform().setPosition(nearest->position() + offset_);
}

void BaseAgent::InitiateMove(const engine::Vector3& destination, bool move) {
    if (!isReady_) return;
    Tools::IConnection* from = map_->GetNearest(AgentPos(), &rule_);
    Tools::IConnection* to = map_->GetNearest(destination, &rule_);
    // Leaving here keeps any earlier route and walk untouched.
    if (!from || !to) return;
    Tools::AStar::Process(from, to, &rule_, route_);
    destination_ = destination;
    const Tools::IConnection* last = route_.back();
    const engine::Vector3 d = destination - last->position();
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const auto* lastRule = dynamic_cast<const Rule*>(last->rules());
    const float influence = lastRule ? lastRule->influence : 0.0f;
    // With the last node at (4, 0, 4), influence 0.5 and destination (6, 0, 4), length is 2 and
    // the walk ends at (4.5, 0, 4). A destination within the influence is used as it is, which
    // also keeps a zero length out of the division.
    effectiveDestination_ = length > influence ? last->position() + d * (influence / length) : destination;
    // The first node is where the agent stands; the end point replaces the last.
    path_.clear();
    // Writing i + 1 < size avoids unsigned wrap-around; routes of one or two nodes leave path_
    // empty.
    for (std::size_t i = 1; i + 1 < route_.size(); ++i) path_.push_back(route_[i]->position());
    hasPath_ = true;
    SetSmoothLine();
    if (move) Resume();
}

void BaseAgent::SetSmoothLine() {
    if (!hasPath_) return;
    if (!nextLine_) nextLine_ = std::make_unique<Tools::Line>();
    const int samples = path_.empty() ? 5 : 5 * static_cast<int>(path_.size());
    nextLine_->Init(AgentPos(), effectiveDestination_, path_, samples);
    // The new curve starts at the agent's present position, so the index restarts even when a walk
    // is under way.
    linePos_ = 0;
}

void BaseAgent::Resume() {
    // A walk replanned by InitiateMove stays MOVING and simply continues on the new curve; a
    // paused one falls through and registers again.
    if (state_ == PathState::MOVING && nextLine_ && linePos_ < static_cast<int>(nextLine_->Points().size())) return;
    state_ = PathState::MOVING;
    AgentCoroutine()->Register(this);
}

// The curve itself is kept, so CurvePoints still returns it; leaving the pool is left to the next
// Compute.
void BaseAgent::Cancel() {
    path_.clear();
    hasPath_ = false;
    state_ = PathState::CANCEL;
}

float BaseAgent::GetDistanceRemaining() const {
    if (state_ != PathState::MOVING || !nextLine_) return 0.0f;
    const auto& points = nextLine_->Points();
    if (linePos_ >= static_cast<int>(points.size())) return 0.0f;
    // An agent 0.2 short of its current point with two segments of length 1 after it gets 2.2.
    float remaining = Tools::Distance(AgentPos(), points[static_cast<std::size_t>(linePos_)]);
    for (std::size_t i = static_cast<std::size_t>(linePos_); i + 1 < points.size(); ++i)
        remaining += Tools::Distance(points[i], points[i + 1]);
    return remaining;
}

void BaseAgent::SetActorTo(int id) {
    if (!map_ || map_->LevelCount() == 0) return;
    const Tools::IConnection* node = (*map_)[id];
    if (node && node->CheckRules(&rule_)) transform().setPosition(node->position() + offset_);
}

const std::vector<engine::Vector3>& BaseAgent::CurvePoints() const {
    static const std::vector<engine::Vector3> kNone;
    return nextLine_ ? nextLine_->Points() : kNone;
}

void BaseAgent::Compute() {
    const float dt = engine::Time::deltaTime();
    if (state_ == PathState::MOVING && nextLine_) {
        const auto& points = nextLine_->Points();
        const float step = defaulSpeed * dt;
        const engine::Vector3 target = points[static_cast<std::size_t>(linePos_)] + offset_;
        StepTowards(target, step);
        // With a step of 0.2 and a point 0.3 away, the move leaves 0.1, which is below the step,
        // so the agent snaps onto the point. At most one point is consumed per frame.
        if (Tools::Distance(transform().position(), target) < step) {
            transform().setPosition(target);
            if (++linePos_ >= static_cast<int>(points.size())) {
                state_ = PathState::FINISHED;
                linePos_ = 0;
            } else if (angle_ == 0.0f || bounce) {
                TurnTowardsNextPoint();
            }
        }
        Turn(dt);
    }
    // The order of these two checks lets a finished walk pass through Cancel and leave the pool
    // within the same frame. Clearing angle_ keeps leftover turn out of the next walk.
    if (state_ == PathState::FINISHED) {
        angle_ = 0.0f;
        Cancel();
    }
    if (state_ == PathState::CANCEL) AgentCoroutine()->Unregister(this);
}

void BaseAgent::StepTowards(const engine::Vector3& target, float step) {
    const engine::Vector3 position = transform().position();
    const engine::Vector3 d = target - position;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    transform().setPosition(length <= step || length == 0.0f ? target : position + d * (step / length));
}

// The body faces away from its forward axis, so the turn is measured from
// the mirrored facing to the way back from the next point.
void BaseAgent::TurnTowardsNextPoint() {
    const engine::Vector3 facing = transform().forward();
    const engine::Vector3 f{-facing.x, facing.y, -facing.z};
    const engine::Vector3 w =
        transform().position() - (nextLine_->Points()[static_cast<std::size_t>(linePos_)] + offset_);
    const float lengths = glm::length(f) * glm::length(w);
    if (lengths == 0.0f) return;
    // Rounding can push the cosine slightly beyond 1, where acos would give NaN.
    float theta = std::acos(std::clamp(glm::dot(f, w) / lengths, -1.0f, 1.0f)) * 57.29578f;
    // acos yields only 0 to 180 degrees, so the cross product supplies the side: f = (0, 0, 1) and
    // w = (1, 0, 0) give y = 1 and a turn of +90.
    if (glm::cross(f, w).y < 0.0f) theta = -theta;
    // Added rather than assigned, so with bounce the unfinished part of an earlier turn is kept.
    angle_ += static_cast<float>(engine::math::RoundToInt(theta));
}

void BaseAgent::Turn(float dt) {
    if (angle_ == 0.0f) return;
    float step = angle_;
    if (smooth) {
        // With 90 degrees left, speed 1 and dt 0.1, this frame turns 9 and leaves 81, the next
        // turns 8.1.
        step = angle_ * defaulSpeed * dt;
        angle_ -= step;
    } else {
        angle_ = 0.0f;
    }
    // Multiplying from the left turns about the parent's vertical axis, even if the body is
    // tilted.
    transform().setLocalRotation(engine::math::AngleAxis(step, {0, 1, 0}) * transform().localRotation());
}

void BaseAgent::OnDestroy() {
    // Reads agentR_ directly because AgentCoroutine would create a new pool during teardown.
    if (MainCoroutine* pool = agentR_.get()) pool->Unregister(this);
    Behaviour::OnDestroy();
}

} // namespace Marrowick::Wildmere
