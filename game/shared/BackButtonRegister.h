#pragma once
// BackButtonRegister: a back-button target that hides objects (a panel and
// its parts): a back press deactivates every object of `toRegister`.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/shared/IBackButtonRegister.h"

namespace Marrowick::Tools {

class BackButtonRegister : public IBackButtonRegister {
public:
    /// Deactivates every object of `toRegister`, in order.
    void ToResolve() override;
    /// ToResolve(), then Exit::Instance()->UnRegister(this) (a "close" button).
    void ManualResolve();

    /// Objects to hide; required, set in the scene.
    std::vector<engine::Ref<engine::SceneObject>> toRegister;
};

} // namespace Marrowick::Tools
