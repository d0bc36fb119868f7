#include "engine/anim/LayerPlayback.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

void LayerPlayback::Reset() { Play(layer_->defaultState, 0.0); }

void LayerPlayback::Play(int state, double normalizedTime) {
    current_ = state;
    time_ = normalizedTime;
    next_ = -1;
}

float LayerPlayback::transitionWeight() const {
    return inTransition() && duration_ > 0.0f ? std::min(1.0f, elapsed_ / duration_) : 0.0f;
}

double LayerPlayback::Advanced(int state, double time, float seconds) const {
    const AnimatorState& s = layer_->states[state];
    return time + static_cast<double>(seconds) * s.speed / s.clipLength();
}

void LayerPlayback::Step(float seconds, ParameterSet& parameters) {
    if (inTransition()) {
        StepTransition(seconds);
        return;
    }
    double previous = time_;
    time_ = Advanced(current_, time_, seconds);
    if (const AnimatorTransition* t = Choose(previous, seconds > 0.0f, parameters)) {
        parameters.ConsumeTriggers(*t);
        Begin(*t);
    }
}

void LayerPlayback::StepTransition(float seconds) {
    time_ = Advanced(current_, time_, seconds);
    nextTime_ = Advanced(next_, nextTime_, seconds);
    elapsed_ += seconds;
    if (elapsed_ >= duration_) Play(next_, nextTime_);
}

// Any-state transitions come first, then the current state's, each in file
// order; the first that holds wins.
const AnimatorTransition* LayerPlayback::Choose(double previousTime, bool advanced,
                                                const ParameterSet& parameters) const {
    auto holds = [&](const AnimatorTransition& t) {
        return (!t.hasExitTime || ExitTimeMet(t, previousTime, advanced)) && parameters.HoldsAll(t);
    };
    for (const AnimatorTransition& t : layer_->anyStateTransitions) {
        if ((t.destination != current_ || t.canTransitionToSelf) && holds(t)) return &t;
    }
    for (const AnimatorTransition& t : layer_->states[current_].transitions) {
        if (holds(t)) return &t;
    }
    return nullptr;
}

// A frozen layer (no time passed) never meets an exit time. On a looping
// state an exit time below 1 recurs every cycle and is met when the time
// passes it; otherwise it is met from that time on.
bool LayerPlayback::ExitTimeMet(const AnimatorTransition& t, double previousTime, bool advanced) const {
    if (!advanced) return false;
    if (layer_->states[current_].loop && t.exitTime < 1.0f) {
        return std::floor(previousTime - t.exitTime) < std::floor(time_ - t.exitTime);
    }
    return time_ >= t.exitTime;
}

void LayerPlayback::Begin(const AnimatorTransition& t) {
    if (t.duration <= 0.0f) {
        Play(t.destination, t.offset);
        return;
    }
    next_ = t.destination;
    nextTime_ = t.offset;
    elapsed_ = 0.0f;
    duration_ = t.duration;
}

} // namespace engine::anim
