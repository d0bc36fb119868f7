#pragma once
// BackButtonRegisterAnimation: a back-button target that plays a closing
// animation: a back press sets trigger `triggerName` on `animator` and, with
// `disableMyself`, deactivates this component's own object.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "game/shared/IBackButtonRegister.h"

namespace Marrowick::Wildmere {

class BackButtonRegisterAnimation : public Tools::IBackButtonRegister {
public:
    void ToResolve() override;

    /// Required, set in the scene.
    engine::Ref<engine::Animator> animator;
    std::string triggerName;
    bool disableMyself = false;
};

} // namespace Marrowick::Wildmere
