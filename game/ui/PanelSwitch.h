#pragma once
// PanelSwitch: scene glue for the menus. Its message "Switch" (bound to a
// button's click in the scene) shows every object of `toShow` and hides
// every object of `toHide`, in that order; absent entries are skipped.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marrowick::Wildmere {

class PanelSwitch : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> toShow;
    std::vector<engine::Ref<engine::SceneObject>> toHide;

    void Switch();
};

} // namespace Marrowick::Wildmere
