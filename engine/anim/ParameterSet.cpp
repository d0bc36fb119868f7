/*
 * Holds one value per controller parameter, index for index, and tests transition conditions
 * against them. Reset must be given a controller before conditions are tested or triggers
 * consumed, since both look up parameter types in it.
 */
#include "engine/anim/ParameterSet.h"

namespace engine::anim {

void ParameterSet::Reset(const AnimationController* controller) {
    controller_ = controller;
    values_.clear();
    if (!controller) return;
    for (const AnimatorParameter& p : controller->parameters()) {
        // Only a Bool takes defaultBool, so a trigger starts unset whatever its default says.
        values_.push_back({p.type == ParameterType::Bool && p.defaultBool, p.defaultInt, p.defaultFloat});
    }
}

float ParameterSet::Compared(int index) const {
    // Whole numbers beyond 2^24 may round here before they are compared.
    return controller_->parameters()[index].type == ParameterType::Int ? static_cast<float>(values_[index].integer)
                                                                       : values_[index].number;
}

bool ParameterSet::Holds(const AnimatorCondition& c) const {
    switch (c.mode) {
    case ConditionMode::If: return flag(c.parameter);
    case ConditionMode::IfNot: return !flag(c.parameter);
    case ConditionMode::Greater: return Compared(c.parameter) > c.threshold;
    case ConditionMode::Less: return Compared(c.parameter) < c.threshold;
    case ConditionMode::Equals: return Compared(c.parameter) == c.threshold;
    case ConditionMode::NotEqual: return Compared(c.parameter) != c.threshold;
    }
    return false;
}

bool ParameterSet::HoldsAll(const AnimatorTransition& transition) const {
    // A transition without conditions holds, which lets an exit time alone decide it.
    for (const AnimatorCondition& c : transition.conditions) {
        if (!Holds(c)) return false;
    }
    return true;
}

void ParameterSet::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const AnimatorCondition& c : transition.conditions) {
        if (controller_->parameters()[c.parameter].type == ParameterType::Trigger) setFlag(c.parameter, false);
    }
}

} // namespace engine::anim
