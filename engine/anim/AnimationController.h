#pragma once
// AnimationController: a state machine asset that an Animator runs. It holds
// named parameters (trigger, bool, int, float), and one or more layers, each
// with states (a clip, a speed, a loop flag), a default state, and
// transitions taken on parameter conditions and/or at an exit time. The asset
// is immutable and shared by every Animator that uses it; the Animator keeps
// the parameter values and the playback.
//
// Usual order of calls: AnimationController::Load(path) (or Parse(text,
// source)) once -> Animator::setRuntimeAnimatorController(controller).
//
// JSON format:
//   {
//     "name": "Button",                       optional; default: the file's stem
//     "parameters": [
//       { "name": "Pressed",  "type": "trigger" },
//       { "name": "isOpen",   "type": "bool",  "default": false },
//       { "name": "Variant",  "type": "int",   "default": 0 },
//       { "name": "Pace",     "type": "float", "default": 1.0 } ],
//     "clips": { "Pop": { ...a clip, format in Clip.h... } },   optional, named clips of this file
//     "layers": [ {
//       "name": "Base Layer",                 optional; default "Base Layer", then "Layer N"
//       "defaultState": "Normal",             optional; default: the first state
//       "states": [
//         { "name": "Normal" },                                  no clip: lasts 1 s, animates nothing
//         { "name": "Pop", "clip": "Pop", "speed": 2.0, "loop": false },
//         { "name": "Spin", "clip": { "tracks": [ ... ] } } ],   inline clip
//       "transitions": [
//         { "from": "Normal", "to": "Pop",
//           "conditions": [ { "parameter": "Pressed", "mode": "If" } ], "duration": 0.1 },
//         { "from": "Pop", "to": "Normal", "exitTime": 1.0, "duration": 0.25 },
//         { "from": "Any State", "to": "Normal",
//           "conditions": [ { "parameter": "Variant", "mode": "Equals", "threshold": 0 } ] } ] } ]
//   }
//
// States: "clip" names a clip of "clips" or, failing that, one the loader's
// ClipResolver finds; "speed" (default 1) multiplies the clip's pace; "loop"
// defaults to the clip's own flag. A state lasts its clip's length (1 s
// without a clip or with a zero-length clip).
// Transitions: "from" a state name or "Any State" (checked before the
// current state's own transitions, and not into the current state unless
// "canTransitionToSelf": true); "conditions" all hold (If / IfNot on bools
// and triggers; Greater / Less / Equals / NotEqual with "threshold" on ints
// and floats); "exitTime" (normalized time of the source state; on a looping
// state below 1 it is met once per loop, as the time passes it) must be met
// too when given; at least one of the two is required. "duration" is the
// cross-fade in seconds (0 = cut); "offset" the normalized time the
// destination starts at (default 0). Triggers of a taken transition are reset.
//
// Errors: an unreadable or non-JSON document loads nothing (null). Otherwise
// every unknown state, parameter, clip or malformed entry is reported with
// Log::Error naming the source, and that entry (a transition, a condition's
// transition, a state's clip, a parameter) is left out; the rest loads.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Clip.h"

namespace engine {

enum class ParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    /// Bool and trigger parameters use `defaultBool`, ints `defaultInt`, floats `defaultFloat`.
    bool defaultBool = false;
    int defaultInt = 0;
    float defaultFloat = 0.0f;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    /// Index into AnimationController::parameters().
    int parameter = 0;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    /// Index of the destination in its layer's states.
    int destination = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// Normalized time of the source state.
    float exitTime = 1.0f;
    /// Cross-fade length in seconds; 0 switches at once.
    float duration = 0.0f;
    /// Normalized time the destination starts at.
    float offset = 0.0f;
    /// Any-state transitions only: may restart the current state.
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    /// "<layer name>.<state name>".
    std::string fullPath;
    /// Null: the state animates nothing.
    std::shared_ptr<const Clip> clip;
    float speed = 1.0f;
    bool loop = false;
    std::vector<AnimatorTransition> transitions;

    /// Seconds of one cycle at speed 1: the clip's length, or 1 without one.
    float clipLength() const;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<AnimatorTransition> anyStateTransitions;

    /// Index of the state named `name` (or its full path), -1 when absent.
    int FindState(std::string_view name) const;
};

class AnimationController {
public:
    /// Finds clips a state names that the controller file does not hold
    /// (e.g. clip assets by resource path); null when unknown.
    using ClipResolver = std::function<std::shared_ptr<const Clip>(std::string_view name)>;

    AnimationController(std::string name, std::vector<AnimatorParameter> parameters,
                        std::vector<AnimatorLayer> layers);

    /// Reads a controller file; null (and a Log::Error naming the file) when
    /// it cannot be read, is not a JSON object or has no usable layer.
    static std::shared_ptr<const AnimationController> Load(const std::string& path,
                                                           const ClipResolver& resolver = {});
    /// Reads controller JSON text; `sourceName` names it in error messages.
    static std::shared_ptr<const AnimationController> Parse(std::string_view json, std::string_view sourceName,
                                                            const ClipResolver& resolver = {});

    const std::string& name() const { return name_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    /// Never empty.
    const std::vector<AnimatorLayer>& layers() const { return layers_; }
    /// Index of the parameter named `name`, -1 when absent.
    int FindParameter(std::string_view name) const;

private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
};

} // namespace engine
