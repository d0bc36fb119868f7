#pragma once
// ParameterSet: one Animator's current parameter values, laid out like its
// controller's parameters. Internal to engine/anim.
#include <vector>

#include "engine/anim/AnimationController.h"

namespace engine::anim {

class ParameterSet {
public:
    /// Takes `controller`'s parameters at their defaults (none for null).
    void Reset(const AnimationController* controller);

    /// Bools and triggers.
    bool flag(int index) const { return values_[index].flag; }
    void setFlag(int index, bool value) { values_[index].flag = value; }
    int integer(int index) const { return values_[index].integer; }
    void setInteger(int index, int value) { values_[index].integer = value; }
    float number(int index) const { return values_[index].number; }
    void setNumber(int index, float value) { values_[index].number = value; }

    bool Holds(const AnimatorCondition& condition) const;
    bool HoldsAll(const AnimatorTransition& transition) const;
    /// Resets the triggers `transition` tests (it has been taken).
    void ConsumeTriggers(const AnimatorTransition& transition);

private:
    struct Value {
        bool flag = false;
        int integer = 0;
        float number = 0.0f;
    };
    /// The parameter's value as a number, for comparisons.
    float Compared(int index) const;

    const AnimationController* controller_ = nullptr;
    std::vector<Value> values_;
};

} // namespace engine::anim
