/*
 * Ties a scene control to a callback and its Animator, looking the components up once, at
 * construction.
 */
#include "game/ui/UIDatas.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace Marrowick::Wildmere {

// The name is a copy taken here, so renaming the object later does not change name().
UIDatas::UIDatas(engine::SceneObject& go)
    : _go(&go), _animator(go.GetComponent<engine::Animator>()), _button(go.GetComponent<engine::Button>()),
      name_(go.name()) {}

void UIDatas::OnClick() {
    if (_callBack) _callBack(*this);
}

void UIDatas::SetBool(const char* parameter, bool value) const {
    if (engine::Animator* a = animator()) a->SetBool(parameter, value);
}

void UIDatas::Play(const char* state) const {
    if (engine::Animator* a = animator()) a->Play(state);
}

} // namespace Marrowick::Wildmere
