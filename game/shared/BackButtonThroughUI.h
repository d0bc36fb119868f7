#pragma once
// BackButtonThroughUI: a back-button target that does what a "close" button
// does: a back press runs the click listeners of `buttonExit`, whether or
// not the button is interactable.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/shared/IBackButtonRegister.h"

namespace Marrowick::Tools {

class BackButtonThroughUI : public IBackButtonRegister {
public:
    void ToResolve() override;
    /// ToResolve(), then Exit::Instance()->UnRegister(this).
    void ManualResolve();

    /// Required, set in the scene.
    engine::Ref<engine::Button> buttonExit;
};

} // namespace Marrowick::Tools
