/*
 * Builds an AnimationController from a JSON document, turning the names in it into indices and
 * clip pointers. Read runs the stages in a fixed order: parameters and named clips are collected
 * into members first, then each layer reads its states, its default state and its transitions,
 * looking names up in what is already there. Errors are reported where they are found, and the
 * smallest unit that can't be used is left out: a parameter, a state, a transition or a layer.
 * Only a document without a usable layer yields null.
 */
#include "engine/anim/ControllerReader.h"

#include <algorithm>

#include "engine/anim/ClipReader.h"

namespace engine::anim {
namespace {

using nlohmann::json;

// Reserved as a transition's "from": ReadTransition tests for it before looking up states, so a
// state of this name can be a destination but not a source.
constexpr std::string_view kAnyState = "Any State";

struct ModeName {
    std::string_view name;
    ConditionMode mode;
};
constexpr ModeName kModeNames[] = {
    {"If", ConditionMode::If},          {"IfNot", ConditionMode::IfNot},   {"Greater", ConditionMode::Greater},
    {"Less", ConditionMode::Less},      {"Equals", ConditionMode::Equals}, {"NotEqual", ConditionMode::NotEqual},
};

std::optional<ConditionMode> ParseMode(std::string_view name) {
    for (const ModeName& m : kModeNames) {
        if (m.name == name) return m.mode;
    }
    return std::nullopt;
}

std::optional<ParameterType> ParseType(std::string_view name) {
    if (name == "trigger") return ParameterType::Trigger;
    if (name == "bool") return ParameterType::Bool;
    if (name == "int") return ParameterType::Int;
    if (name == "float") return ParameterType::Float;
    return std::nullopt;
}

bool IsFlag(ParameterType type) { return type == ParameterType::Bool || type == ParameterType::Trigger; }
bool IsFlagMode(ConditionMode mode) { return mode == ConditionMode::If || mode == ConditionMode::IfNot; }

// Returns the position in the vector, which conditions store in place of the name, or -1 when
// there is no match.
int FindByName(const std::vector<AnimatorParameter>& parameters, std::string_view name) {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Appended piecewise: "'" + std::string(...) trips a false -Wrestrict in GCC 12 at -O3.
std::string Quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    out += text;
    out += '\'';
    return out;
}

} // namespace

// All three arguments are kept as references, so they must outlive the reader; a temporary
// resolver would dangle by the time Read runs.
ControllerReader::ControllerReader(const json& document, const LoadReport& report,
                                   const AnimationController::ClipResolver& resolver)
    : document_(document), report_(report), resolver_(resolver) {}

std::shared_ptr<const AnimationController> ControllerReader::Read(const std::string& defaultName) {
    std::string name = ReadString(document_, "name", defaultName, report_, "controller");
    // Both calls must come before the layers: conditions are resolved against parameters_ and
    // states against clips_, so reading layers first would make every such name unknown. Read
    // moves parameters_ out at the end, so a reader is good for one call.
    ReadParameters();
    ReadClips();
    std::vector<AnimatorLayer> layers;
    const json& layerList = ReadArray(document_, "layers", report_, "controller");
    for (std::size_t i = 0; i < layerList.size(); ++i) {
        if (auto layer = ReadLayer(layerList[i], static_cast<int>(i))) layers.push_back(std::move(*layer));
    }
    if (layers.empty()) {
        report_.Error("has no usable layer (\"layers\": [ { \"states\": [...] } ]).");
        return nullptr;
    }
    return std::make_shared<const AnimationController>(std::move(name), std::move(parameters_), std::move(layers));
}

void ControllerReader::ReadParameters() {
    const json& list = ReadArray(document_, "parameters", report_, "controller");
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string where = "parameter " + std::to_string(i);
        std::optional<AnimatorParameter> parameter = ReadParameter(list[i], where);
        if (!parameter) continue;
        // The first parameter of a name wins. Skipped entries leave no gap: if entry 1 of three is
        // rejected, entry 2 gets index 1. Conditions are therefore resolved by name against this
        // vector and not by position in the file.
        if (FindByName(parameters_, parameter->name) >= 0) {
            report_.Error(where + ": duplicate parameter " + Quoted(parameter->name) + ".");
            continue;
        }
        parameters_.push_back(std::move(*parameter));
    }
}

std::optional<AnimatorParameter> ControllerReader::ReadParameter(const json& entry, const std::string& where) const {
    if (!entry.is_object()) {
        report_.Error(where + ": must be { \"name\": ..., \"type\": ... }.");
        return std::nullopt;
    }
    AnimatorParameter parameter;
    parameter.name = ReadString(entry, "name", "", report_, where);
    std::string typeName = ReadString(entry, "type", "", report_, where);
    std::optional<ParameterType> type = ParseType(typeName);
    if (parameter.name.empty() || !type) {
        report_.Error(where + ": needs a name and a type of trigger, bool, int or float (got " + Quoted(typeName) +
                      ").");
        return std::nullopt;
    }
    parameter.type = *type;
    std::string named = "parameter " + Quoted(parameter.name);
    switch (parameter.type) {
    case ParameterType::Trigger: break;
    case ParameterType::Bool: parameter.defaultBool = ReadBool(entry, "default", false, report_, named); break;
    case ParameterType::Int:
        // Unlike ReadFloat this refuses fractions, and also 2.0, which the JSON library stores as
        // a floating-point number. After the error the parameter is still kept, with the
        // defaultInt that AnimatorParameter starts with.
        if (entry.contains("default") && !entry["default"].is_number_integer()) {
            report_.Error(named + ": 'default' must be a whole number.");
        } else {
            parameter.defaultInt = entry.value("default", 0);
        }
        break;
    case ParameterType::Float: parameter.defaultFloat = ReadFloat(entry, "default", 0.0f, report_, named); break;
    }
    return parameter;
}

void ControllerReader::ReadClips() {
    auto it = document_.find("clips");
    if (it == document_.end()) return;
    if (!it->is_object()) {
        report_.Error("controller: 'clips' must be an object of named clips.");
        return;
    }
    for (const auto& [name, clip] : it->items()) {
        if (!clip.is_object()) {
            report_.Error("clip " + Quoted(name) + ": must be an object.");
            continue;
        }
        // States find the clip by this key, even when the clip object carries a different "name"
        // of its own; the key is only the fallback for that name.
        clips_[name] = ReadClip(clip, name, report_);
    }
}

std::optional<AnimatorLayer> ControllerReader::ReadLayer(const json& entry, int index) {
    std::string where = "layer " + std::to_string(index);
    if (!entry.is_object()) {
        report_.Error(where + ": must be an object.");
        return std::nullopt;
    }
    AnimatorLayer layer;
    // The index is the position in the file, so the third entry is called "Layer 2" by default
    // even if the second was dropped.
    layer.name = ReadString(entry, "name", index == 0 ? "Base Layer" : "Layer " + std::to_string(index), report_,
                            where);
    where = "layer " + Quoted(layer.name);
    // States come first because the default state and the transitions are looked up among them,
    // and ReadDefaultState calls states.front(), which needs a non-empty list.
    ReadStates(entry, layer);
    if (layer.states.empty()) {
        report_.Error(where + ": has no states.");
        return std::nullopt;
    }
    ReadDefaultState(entry, layer, where);
    ReadTransitions(entry, layer, where);
    return layer;
}

void ControllerReader::ReadStates(const json& entry, AnimatorLayer& layer) {
    std::string layerWhere = "layer " + Quoted(layer.name);
    const json& list = ReadArray(entry, "states", report_, layerWhere);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& state = list[i];
        std::string where = layerWhere + " state " + std::to_string(i);
        // An entry that is not an object gets an empty name and so ends in the same error as a
        // missing one. Past this check `state` is known to be an object.
        std::string name = state.is_object() ? ReadString(state, "name", "", report_, where) : "";
        if (name.empty()) {
            report_.Error(where + ": needs a \"name\".");
            continue;
        }
        if (layer.FindState(name) >= 0) {
            report_.Error(where + ": duplicate state " + Quoted(name) + ".");
            continue;
        }
        where = layerWhere + " state " + Quoted(name);
        AnimatorState out;
        out.name = name;
        // Layer and state name joined by a dot, such as "Base Layer.Idle".
        out.fullPath = layer.name + "." + name;
        out.clip = ReadStateClip(state, name, where);
        out.speed = ReadFloat(state, "speed", 1.0f, report_, where);
        // The state's own flag overrides the clip's; without a clip the fallback is false.
        out.loop = ReadBool(state, "loop", out.clip && out.clip->loop(), report_, where);
        layer.states.push_back(std::move(out));
    }
}

// An object is read as an inline clip named after the state by default. A string is looked up in
// the controller's own clips first and then through the resolver, so a local clip hides an outside
// one of the same name. No "clip" key gives null silently, an unknown name gives null with an
// error, and the state is kept either way.
std::shared_ptr<const Clip> ControllerReader::ReadStateClip(const json& state, const std::string& stateName,
                                                            const std::string& where) {
    auto it = state.find("clip");
    if (it == state.end()) return nullptr;
    if (it->is_object()) return ReadClip(*it, stateName, report_);
    if (!it->is_string()) {
        report_.Error(where + ": 'clip' must be a clip name or a clip object.");
        return nullptr;
    }
    const std::string& clipName = it->get_ref<const std::string&>();
    if (auto named = clips_.find(clipName); named != clips_.end()) return named->second;
    if (resolver_) {
        if (auto resolved = resolver_(clipName)) return resolved;
    }
    report_.Error(where + ": unknown clip " + Quoted(clipName) + ".");
    return nullptr;
}

// Without the key, or with an unknown name, layer.defaultState keeps its initial value.
void ControllerReader::ReadDefaultState(const json& entry, AnimatorLayer& layer, const std::string& where) const {
    if (!entry.contains("defaultState")) return;
    std::string name = ReadString(entry, "defaultState", "", report_, where);
    int index = layer.FindState(name);
    if (index < 0) {
        report_.Error(where + ": unknown default state " + Quoted(name) + "; using " +
                      Quoted(layer.states.front().name) + ".");
        return;
    }
    layer.defaultState = index;
}

void ControllerReader::ReadTransitions(const json& entry, AnimatorLayer& layer, const std::string& where) const {
    const json& list = ReadArray(entry, "transitions", report_, where);
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string transitionWhere = where + " transition " + std::to_string(i);
        auto read = ReadTransition(list[i], layer, transitionWhere);
        if (!read) continue;
        auto& [source, transition] = *read;
        // Source -1 must be caught before it is used as an index. Within each list transitions
        // keep the order of the file.
        auto& target = source < 0 ? layer.anyStateTransitions : layer.states[source].transitions;
        target.push_back(std::move(transition));
    }
}

std::optional<std::pair<int, AnimatorTransition>> ControllerReader::ReadTransition(const json& entry,
                                                                                   const AnimatorLayer& layer,
                                                                                   const std::string& where) const {
    if (!entry.is_object()) {
        report_.Error(where + ": must be an object.");
        return std::nullopt;
    }
    std::string from = ReadString(entry, "from", "", report_, where);
    std::string to = ReadString(entry, "to", "", report_, where);
    std::string named = where + " (" + Quoted(from) + " -> " + Quoted(to) + ")";
    int source = from == kAnyState ? -1 : layer.FindState(from);
    // FindState also answers -1 for an unknown name, the same value that marks any state, so
    // `from` is compared again to tell the two apart.
    if (source < 0 && from != kAnyState) {
        report_.Error(named + ": unknown state " + Quoted(from) + ".");
        return std::nullopt;
    }
    AnimatorTransition transition;
    transition.destination = layer.FindState(to);
    if (transition.destination < 0) {
        report_.Error(named + ": unknown state " + Quoted(to) + ".");
        return std::nullopt;
    }
    if (!ReadConditions(entry, transition, named)) return std::nullopt;
    // The presence of the key alone decides, so an exit time of 0 still counts as one. The
    // fallback of 1 matters when the key holds something other than a number.
    transition.hasExitTime = entry.contains("exitTime");
    transition.exitTime = ReadFloat(entry, "exitTime", 1.0f, report_, named);
    // Negative durations become 0; the exit time and offset are passed on as written.
    transition.duration = std::max(0.0f, ReadFloat(entry, "duration", 0.0f, report_, named));
    transition.offset = ReadFloat(entry, "offset", 0.0f, report_, named);
    transition.canTransitionToSelf = ReadBool(entry, "canTransitionToSelf", false, report_, named);
    // Such a transition would have nothing to say when it should happen. A "conditions" value that
    // is not an array reads as empty and also ends here unless there is an exit time.
    if (!transition.hasExitTime && transition.conditions.empty()) {
        report_.Error(named + ": needs conditions or an exit time.");
        return std::nullopt;
    }
    return std::make_pair(source, std::move(transition));
}

// Stops at the first bad condition. Dropping just that one would leave a transition with fewer
// requirements than the file lists.
bool ControllerReader::ReadConditions(const json& entry, AnimatorTransition& transition,
                                      const std::string& where) const {
    for (const json& condition : ReadArray(entry, "conditions", report_, where)) {
        std::optional<AnimatorCondition> read = ReadCondition(condition, where);
        if (!read) return false;
        transition.conditions.push_back(*read);
    }
    return true;
}

std::optional<AnimatorCondition> ControllerReader::ReadCondition(const json& entry, const std::string& where) const {
    if (!entry.is_object()) {
        report_.Error(where + ": a condition must be { \"parameter\": ..., \"mode\": ... }.");
        return std::nullopt;
    }
    std::string name = ReadString(entry, "parameter", "", report_, where);
    int parameter = FindByName(parameters_, name);
    if (parameter < 0) {
        report_.Error(where + ": unknown parameter " + Quoted(name) + ".");
        return std::nullopt;
    }
    std::string modeName = ReadString(entry, "mode", "", report_, where);
    std::optional<ConditionMode> mode = ParseMode(modeName);
    if (!mode) {
        report_.Error(where + ": unknown condition mode " + Quoted(modeName) +
                      " (use If, IfNot, Greater, Less, Equals or NotEqual).");
        return std::nullopt;
    }
    // Both sides must agree: If on a trigger is true against true and passes, Greater on a bool is
    // true against false and is rejected, and so is If on a float.
    if (IsFlag(parameters_[parameter].type) != IsFlagMode(*mode)) {
        report_.Error(where + ": mode " + Quoted(modeName) + " does not fit parameter " + Quoted(name) +
                      (IsFlagMode(*mode) ? " (If/IfNot need a bool or trigger)."
                                         : " (compare ints and floats; use If/IfNot on bools and triggers)."));
        return std::nullopt;
    }
    // The threshold is read for each mode, with 0 when absent, and is a float even for int
    // parameters.
    return AnimatorCondition{parameter, *mode, ReadFloat(entry, "threshold", 0.0f, report_, where)};
}

} // namespace engine::anim
