#pragma once
// LayerPlayback: where one layer of a running state machine is — the current
// state and its normalized time, and the cross-fade to a next state while a
// transition runs. Internal to engine/anim (the Animator owns one per layer).
#include "engine/anim/AnimationController.h"
#include "engine/anim/ParameterSet.h"

namespace engine::anim {

class LayerPlayback {
public:
    /// `layer` must outlive this object (the Animator holds its controller).
    explicit LayerPlayback(const AnimatorLayer& layer) : layer_(&layer) { Reset(); }

    /// The default state at time 0, no transition.
    void Reset();
    /// Cuts to `state` at `normalizedTime`, ending any transition.
    void Play(int state, double normalizedTime);
    /// Advances by `seconds` (the Animator's speed applied; >= 0), then takes
    /// at most one transition whose conditions and exit time are met (none
    /// while a transition runs).
    void Step(float seconds, ParameterSet& parameters);

    const AnimatorLayer& layer() const { return *layer_; }
    int currentState() const { return current_; }
    /// Normalized: 1 per cycle, growing past 1 (the integer part counts loops).
    double currentTime() const { return time_; }
    bool inTransition() const { return next_ >= 0; }
    /// -1 when not in transition.
    int nextState() const { return next_; }
    double nextTime() const { return nextTime_; }
    /// 0..1 progress of the running transition.
    float transitionWeight() const;

private:
    double Advanced(int state, double time, float seconds) const;
    void StepTransition(float seconds);
    const AnimatorTransition* Choose(double previousTime, bool advanced, const ParameterSet& parameters) const;
    bool ExitTimeMet(const AnimatorTransition& t, double previousTime, bool advanced) const;
    void Begin(const AnimatorTransition& t);

    const AnimatorLayer* layer_;
    int current_ = 0;
    double time_ = 0.0;
    int next_ = -1;
    double nextTime_ = 0.0;
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
};

} // namespace engine::anim
