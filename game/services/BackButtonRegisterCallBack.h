#pragma once
// BackButtonRegisterCallBack: a back-button target that calls an operation
// by name: a back press sends the message `toCall` to `target` (every
// component of `target` with that message runs it). Unlike the other
// targets it takes itself off the stack when disabled, if it is on top.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/shared/IBackButtonRegister.h"

namespace Marrowick::Wildmere {

class BackButtonRegisterCallBack : public Tools::IBackButtonRegister {
public:
    void ToResolve() override;

    /// Required, set in the scene.
    engine::Ref<engine::SceneObject> target;
    std::string toCall;

protected:
    void OnDisable() override;
};

} // namespace Marrowick::Wildmere
