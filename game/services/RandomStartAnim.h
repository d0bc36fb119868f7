#pragma once
// RandomStartAnim: desynchronises looping animations. Each time it is
// enabled it restarts its object's Animator state at a random point (10 % to
// 100 % of the cycle), or, without an Animator, moves the ClipPlayer's default
// clip to a random time; with `expend`, half of the enablings on average also
// set the Animator trigger `triggerExpend`.
#include <string>

#include "engine/core/Behaviour.h"

namespace Marrowick::Wildmere {

class RandomStartAnim : public engine::Behaviour {
public:
    static constexpr float kMinStartTime = 0.1f;

    bool expend = false;
    std::string triggerExpend;

protected:
    void OnEnable() override;
};

} // namespace Marrowick::Wildmere
