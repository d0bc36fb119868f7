#pragma once
// Animator: runs an AnimationController on its scene object. It keeps the
// controller's parameter values and, per layer, the current state, its
// normalized time and any running cross-fade, and writes the clips' values to
// the object and its descendants every frame.
//
// Usual order of calls: AddComponent<Animator>() ->
// setRuntimeAnimatorController(AnimationController::Load(...)) -> from game
// code SetTrigger / SetBool / SetInteger / SetFloat / Play, and
// GetCurrentAnimatorStateInfo(0) / IsInTransition(0) to read where it is.
//
// Stepping: in LateUpdate, by Time::deltaTime() * speed * the state's speed,
// so parameters set in Update or by routines this frame take effect this
// frame, before rendering. Each layer advances, then takes at most one
// transition; layers are composed in order, a later layer overriding the
// properties its current states animate. Properties that some state of a
// layer animates but the playing states do not are put back to the value
// they had when bound (the object's pose before animation).
//
// Bindings (which objects and components the clips drive, found by the
// tracks' paths) are resolved on the first step after a controller is set;
// call Rebind after adding or renaming animated descendants.
//
// A missing parameter or state is a Log::Warning and does nothing.
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/LayerPlayback.h"
#include "engine/anim/ParameterSet.h"
#include "engine/anim/PropertyBindings.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Animator final : public Behaviour {
public:
    /// Play's default normalized time: keep the time when the state is
    /// already current, else start at 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    /// Pace of every layer. 0 freezes: no time passes, no exit time is met
    /// (condition transitions still cut). Negative values count as 0.
    float speed = 1.0f;
    /// False: disabling the Animator (or deactivating its object) resets the
    /// parameters and layers to their defaults, so it starts over when
    /// enabled again. True: it carries on where it was.
    bool keepStateOnDisable = false;

    /// Null when none is set. The Animator shares ownership.
    const std::shared_ptr<const AnimationController>& runtimeAnimatorController() const { return controller_; }
    /// Sets (or clears, with null) the controller: parameters at their
    /// defaults, every layer in its default state at time 0.
    void setRuntimeAnimatorController(std::shared_ptr<const AnimationController> controller);

    /// Cuts to `stateName` (a state's name or "<layer>.<state>" path) in
    /// `layer` (-1: the first layer that has it) at `normalizedTime` (0 =
    /// start, 1 = one cycle), ending any transition. The pose follows at the
    /// next step.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);

    /// A trigger stays set until a transition that tests it is taken, or
    /// until ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    /// False when missing.
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    /// 0 when missing.
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    /// 0 when missing.
    float GetFloat(std::string_view name) const;

    /// Layer `layer` (0 = the first) of the controller; an empty info (no
    /// name) without a controller or for a layer it does not have.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// The destination of the running transition; empty when none.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }

    /// Resolves the clips' targets again at the next step, capturing the
    /// current values as the defaults.
    void Rebind() { bound_ = false; }

    /// Advances by `seconds` of game time (speed applied here) and writes the
    /// pose. LateUpdate calls it with Time::deltaTime(); tools may call it
    /// to drive an Animator by hand.
    void Step(float seconds);

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    /// Index of parameter `name` if it exists and has type `type`; else -1
    /// and a warning.
    int ParameterIndex(std::string_view name, ParameterType type) const;
    void Bind();
    void SampleState(int layer, int state, double normalizedTime, std::vector<Vector4>& pose) const;
    void ComposePose();
    const anim::LayerPlayback* LayerAt(int layer) const;
    void ResetPlayback();

    std::shared_ptr<const AnimationController> controller_;
    anim::ParameterSet parameters_;
    std::vector<anim::LayerPlayback> layers_;
    anim::PropertyBindings bindings_;
    /// Per state (all layers, in order): its bound clip id, -1 without a clip.
    std::vector<int> stateClips_;
    /// Index in stateClips_ of each layer's first state.
    std::vector<int> layerFirstState_;
    std::vector<Vector4> pose_, fromPose_, toPose_;
    bool bound_ = false;
};

} // namespace engine
