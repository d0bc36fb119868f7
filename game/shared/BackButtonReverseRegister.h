#pragma once
// BackButtonReverseRegister: a back-button target that hides objects while
// it waits and shows them on a back press: enabling it (or Reload) hides
// every object of `toRegister`; ToResolve activates them again.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/shared/IBackButtonRegister.h"

namespace Marrowick::Tools {

class BackButtonReverseRegister : public IBackButtonRegister {
public:
    /// Activates every object of `toRegister`, in order.
    void ToResolve() override;
    /// ToResolve(), then Exit::Instance()->UnRegister(this).
    void ManualResolve();
    /// Hides the objects again and registers once more.
    void Reload();

    /// Objects to show on a back press; required, set in the scene.
    std::vector<engine::Ref<engine::SceneObject>> toRegister;

protected:
    /// Registers, then hides every object of `toRegister`.
    void OnEnable() override;
};

} // namespace Marrowick::Tools
