/*
 * A listener on the decoration's change event forwards each new position to the animator. It is
 * added on enabling and removed on disabling, so the captured this pointer is not called while the
 * component is off.
 */
#include "game/construction/CyclingAnimationLinker.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"
#include "game/construction/CyclingDecoration.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(CyclingAnimationLinker, engine::Behaviour,
                     t.Field("animatorVariable", &CyclingAnimationLinker::animatorVariable);
                     t.Field("animator", &CyclingAnimationLinker::animator););

void CyclingAnimationLinker::OnEnable() {
    _source = sceneObject().GetComponent<CyclingDecoration>();
    if (_source) _listener = _source->eventChangeID.AddListener([this](int id) { ChangeDecoration(id); });
}

void CyclingAnimationLinker::OnDisable() {
    // The reference is checked again because the decoration may be gone by now, or may never have
    // been found.
    if (CyclingDecoration* source = _source.get()) source->eventChangeID.RemoveListener(_listener);
    _source = nullptr;
}

void CyclingAnimationLinker::ChangeDecoration(int newID) {
    if (engine::Animator* a = animator.get()) a->SetInteger(animatorVariable, newID);
}

} // namespace Marrowick::Wildmere
