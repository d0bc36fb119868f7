/*
 * Marks the touch dispatcher as busy with a dragged object from touch to release, through one
 * helper that does nothing when there is no dispatcher. An override of OnTouch or OnRelease has to
 * call the version here, or the flag is not updated.
 */
#include "game/board/Dragable.h"

#include "engine/assets/AssetCodec.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Material.h"
#include "game/board/TouchEventManager.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(Dragable, TouchableAndRelease,
                     t.Field("cadastreOK", &Dragable::cadastreOK);
                     t.Field("cadastreKO", &Dragable::cadastreKO););

namespace {
void SetTouchingADragable(bool touching) {
    if (TouchEventManager* dispatcher = TouchEventManager::instance()) dispatcher->touchingADragable = touching;
}
} // namespace

bool Dragable::OnTouch() {
    SetTouchingADragable(true);
    return true;
}

bool Dragable::OnRelease() {
    SetTouchingADragable(false);
    return true;
}

void Dragable::ResetRelease() { OnRelease(); }

} // namespace Marrowick::Wildmere
