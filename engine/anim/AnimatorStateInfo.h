#pragma once
// AnimatorStateInfo: a snapshot of where an Animator layer is, returned by
// Animator::GetCurrentAnimatorStateInfo / GetNextAnimatorStateInfo.
#include <string>
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    /// Empty when there is no such state (no controller, no transition).
    std::string name;
    /// "<layer name>.<state name>".
    std::string fullPath;
    /// Seconds one cycle takes at Animator speed 1: the clip length divided
    /// by the state's speed (the clip length when that speed is 0).
    float length = 0.0f;
    /// 1 per cycle; grows past 1, the integer part counting completed loops.
    float normalizedTime = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    /// True when `nameOrPath` is the state's name or its full path.
    bool IsName(std::string_view nameOrPath) const {
        return !name.empty() && (nameOrPath == name || nameOrPath == fullPath);
    }
};

} // namespace engine
