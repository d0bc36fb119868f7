/*
 * Swaps menu panels by setting two lists of scene objects active or inactive; an object in both
 * lists ends up hidden, because toHide is handled last.
 */
#include "game/ui/PanelSwitch.h"

#include "engine/reflect/Registrar.h"
#include "game/shared/SetObjectsActive.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(PanelSwitch, engine::Behaviour, t.Field("toShow", &PanelSwitch::toShow);
                     t.Field("toHide", &PanelSwitch::toHide); t.Message("Switch", &PanelSwitch::Switch););

void PanelSwitch::Switch() {
    Tools::SetObjectsActive(toShow, true);
    Tools::SetObjectsActive(toHide, false);
}

} // namespace Marrowick::Wildmere
