/*
 * Drives a scene object from a controller asset. Each step binds the clips if needed, advances
 * every layer against the shared parameter values, composes one pose from all layers and only then
 * writes it to the scene. Setters and Play change just parameters and layer positions, so their
 * effect shows at the next step. The layers refer into the controller, so controller, layers,
 * parameters and bindings have to be replaced together.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

const char* TypeName(ParameterType type) {
    switch (type) {
    case ParameterType::Trigger: return "a trigger";
    case ParameterType::Bool: return "a bool";
    case ParameterType::Int: return "an int";
    case ParameterType::Float: return "a float";
    }
    return "a parameter";
}

AnimatorStateInfo Describe(const AnimatorState& state, double normalizedTime) {
    // The absolute value keeps the length positive for a negative speed: a 2 s clip at speed -2
    // gives 1 s. At speed 0 the plain clip length avoids a division by zero.
    float length = state.speed != 0.0f ? state.clipLength() / std::fabs(state.speed) : state.clipLength();
    return {state.name, state.fullPath, length, static_cast<float>(normalizedTime), state.speed, state.loop};
}

} // namespace

void Animator::setRuntimeAnimatorController(std::shared_ptr<const AnimationController> controller) {
    layers_.clear(); // they point into the old controller
    controller_ = std::move(controller);
    if (controller_) {
        for (const AnimatorLayer& layer : controller_->layers()) layers_.emplace_back(layer);
    }
    // Runs after the assignment, since the defaults come from the new controller. Clearing bound_
    // then leaves the search for targets to the next Step.
    parameters_.Reset(controller_.get());
    bound_ = false;
}

void Animator::ResetPlayback() {
    for (anim::LayerPlayback& layer : layers_) layer.Reset();
    parameters_.Reset(controller_.get());
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    for (int i = 0; i < layerCount(); ++i) {
        // With -1 no layer is skipped here, and the return below stops at the first one that has
        // the state.
        if (layer >= 0 && i != layer) continue;
        anim::LayerPlayback& playback = layers_[i];
        int state = playback.layer().FindState(stateName);
        if (state < 0) continue;
        double time = normalizedTime;
        // This is kKeepTime: replaying the current state at 0.4 goes on from 0.4, while any other
        // state starts at 0.
        if (std::isinf(normalizedTime) && normalizedTime < 0.0f) {
            time = state == playback.currentState() ? playback.currentTime() : 0.0;
        }
        playback.Play(state, time);
        return;
    }
    Log::Warning("State '" + std::string(stateName) + "' does not exist.");
}

int Animator::ParameterIndex(std::string_view name, ParameterType type) const {
    int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index < 0) {
        Log::Warning("Parameter '" + std::string(name) + "' does not exist.");
        return -1;
    }
    // Types must match exactly: GetFloat on an int parameter warns and gives 0 instead of
    // converting.
    if (controller_->parameters()[index].type != type) {
        Log::Warning("Parameter '" + std::string(name) + "' is not " + TypeName(type) + ".");
        return -1;
    }
    return index;
}

void Animator::SetTrigger(std::string_view name) {
    if (int i = ParameterIndex(name, ParameterType::Trigger); i >= 0) parameters_.setFlag(i, true);
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParameterIndex(name, ParameterType::Trigger); i >= 0) parameters_.setFlag(i, false);
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParameterIndex(name, ParameterType::Bool); i >= 0) parameters_.setFlag(i, value);
}
bool Animator::GetBool(std::string_view name) const {
    int i = ParameterIndex(name, ParameterType::Bool);
    return i >= 0 && parameters_.flag(i);
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = ParameterIndex(name, ParameterType::Int); i >= 0) parameters_.setInteger(i, value);
}
int Animator::GetInteger(std::string_view name) const {
    int i = ParameterIndex(name, ParameterType::Int);
    return i >= 0 ? parameters_.integer(i) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParameterIndex(name, ParameterType::Float); i >= 0) parameters_.setNumber(i, value);
}
float Animator::GetFloat(std::string_view name) const {
    int i = ParameterIndex(name, ParameterType::Float);
    return i >= 0 ? parameters_.number(i) : 0.0f;
}

const anim::LayerPlayback* Animator::LayerAt(int layer) const {
    return layer >= 0 && layer < layerCount() ? &layers_[layer] : nullptr;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const anim::LayerPlayback* p = LayerAt(layer);
    if (!p) return {};
    return Describe(p->layer().states[p->currentState()], p->currentTime());
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    const anim::LayerPlayback* p = LayerAt(layer);
    if (!p || !p->inTransition()) return {};
    return Describe(p->layer().states[p->nextState()], p->nextTime());
}

bool Animator::IsInTransition(int layer) const {
    const anim::LayerPlayback* p = LayerAt(layer);
    return p && p->inTransition();
}

// Flattens the states of all layers into stateClips_. With layers of 3 and 2 states,
// layerFirstState_ becomes {0, 3}, so state 1 of layer 1 is entry 4.
void Animator::Bind() {
    bindings_.Clear();
    stateClips_.clear();
    layerFirstState_.clear();
    for (const AnimatorLayer& layer : controller_->layers()) {
        layerFirstState_.push_back(static_cast<int>(stateClips_.size()));
        for (const AnimatorState& state : layer.states) {
            stateClips_.push_back(state.clip ? bindings_.BindClip(sceneObject(), state.clip) : -1);
        }
    }
    // The buffers are sized last because the number of slots is known only once every clip is
    // bound.
    pose_.assign(bindings_.size(), Vector4(0.0f));
    fromPose_ = pose_;
    toPose_ = pose_;
    bound_ = true;
}

void Animator::SampleState(int layer, int state, double normalizedTime, std::vector<Vector4>& pose) const {
    int clip = stateClips_[layerFirstState_[layer] + state];
    if (clip < 0) return;
    const AnimatorState& s = layers_[layer].layer().states[state];
    // Uses the state's loop flag, which may differ from the clip's own.
    bindings_.SampleInto(clip, s.clip->TimeAtNormalized(normalizedTime, s.loop), pose);
}

void Animator::ComposePose() {
    pose_ = bindings_.defaults();
    for (int l = 0; l < layerCount(); ++l) {
        const anim::LayerPlayback& p = layers_[l];
        // Both sides of a cross-fade start from the pose of the layers below, so a property that
        // neither state animates passes through, and one that only the source animates fades
        // towards the value below.
        fromPose_ = pose_;
        SampleState(l, p.currentState(), p.currentTime(), fromPose_);
        if (!p.inTransition()) {
            // Swapping takes over the sampled pose without a copy; fromPose_ is refilled from
            // pose_ before its next use.
            pose_.swap(fromPose_);
            continue;
        }
        toPose_ = pose_;
        SampleState(l, p.nextState(), p.nextTime(), toPose_);
        float weight = p.transitionWeight();
        for (int s = 0; s < bindings_.size(); ++s) pose_[s] = bindings_.Blend(s, fromPose_[s], toPose_[s], weight);
    }
}

void Animator::Step(float seconds) {
    if (!controller_) return;
    if (!bound_) Bind();
    // A speed of -1 gives 0 seconds. The layers are still stepped then, so transitions on
    // conditions can be taken.
    float scaled = seconds * std::max(speed, 0.0f);
    for (anim::LayerPlayback& layer : layers_) layer.Step(scaled, parameters_);
    ComposePose();
    // Writing may deactivate this object (an active track); OnDisable then
    // resets the playback, which leaves the pose being written untouched.
    for (int s = 0; s < bindings_.size(); ++s) bindings_.Write(s, pose_[s]);
}

// Only layer positions and parameters go back to their defaults; the bindings stay, so enabling
// again does not capture new default values.
void Animator::OnDisable() {
    if (!keepStateOnDisable) ResetPlayback();
}

void Animator::LateUpdate() { Step(Time::deltaTime()); }

} // namespace engine
