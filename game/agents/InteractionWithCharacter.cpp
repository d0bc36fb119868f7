/*
 * Tracks the character held in `_char` from its arrival until it is let go, and offers derived
 * classes static helpers to seat it, throw it out or show a copy of its model. A touch leads to
 * ReleaseCharacter, which raises the event, tells the character and then calls
 * ReleaseCharacterImmediatly, where `_char` is cleared. The helpers leave `_char` alone, so their
 * callers must keep it in step.
 */
#include "game/agents/InteractionWithCharacter.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registrar.h"
#include "game/agents/DragCharacter.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(InteractionWithCharacter, Touchable,
                     t.Field("releaseOnTouch", &InteractionWithCharacter::releaseOnTouch);
                     t.Field("isGameObjectWithMe", &InteractionWithCharacter::isGameObjectWithMe););

void InteractionWithCharacter::Start() {
    // Only switches the flag on: a disableGameObjectWithMe that is already true stays true when
    // isGameObjectWithMe is false.
    if (isGameObjectWithMe) disableGameObjectWithMe = true;
    SetState(GameMode::States::PlayMode);
    Touchable::Start();
}

bool InteractionWithCharacter::CharacterReleaseOn(DragCharacter* character) {
    // Stored before the event, so a listener that asks for heldCharacter() already gets the
    // newcomer.
    _char = character;
    OnCharacterEnter.Invoke(character);
    return true;
}

bool InteractionWithCharacter::OnTouch() {
    if (_char && releaseOnTouch) ReleaseCharacter();
    return false;
}

void InteractionWithCharacter::ReleaseCharacter() {
    if (DragCharacter* held = _char.get()) {
        OnCharacterRelease.Invoke(held);
        held->IsReleaseByAttach();
    } else {
        engine::Log::Info("Try to release no-one");
    }
    // Reads `_char` again instead of using `held`, because a listener may have cleared it
    // meanwhile; the base version then returns at once.
    ReleaseCharacterImmediatly(_char.get());
}

void InteractionWithCharacter::ReleaseCharacterImmediatly(DragCharacter* cha) {
    // A call for a character other than the one held changes nothing, so a former passenger cannot
    // evict the present one.
    if (!_char || cha != _char.get()) return;
    if (cha->sceneObject().activeSelf()) cha->transform().SetParent(nullptr);
    cha->transform().setLocalScale({1, 1, 1});
    _char = nullptr;
}

void InteractionWithCharacter::Seat(DragCharacter& character, engine::SceneObject& place) {
    if (engine::Rigidbody* body = character.rigidBody()) {
        body->setIsKinematic(true);
        body->setUseGravity(false);
    }
    // Position and rotation are set after the parent, so the character ends exactly on `place`
    // whatever pose it arrived with.
    character.transform().SetParent(&place.transform());
    character.transform().setPosition(place.transform().position());
    character.transform().setRotation(place.transform().rotation());
}

void InteractionWithCharacter::ThrowOut(DragCharacter& character, const engine::Transform& frame,
                                        const engine::Vector3& localPosition, const engine::Vector3& force) {
    character.sceneObject().SetActive(true);
    character.transform().SetParent(nullptr);
    character.transform().setPosition(frame.TransformPoint(localPosition));
    if (engine::Rigidbody* body = character.rigidBody()) body->AddForce(force, engine::ForceMode::Impulse);
    character.transform().setLocalScale({1, 1, 1});
}

engine::SceneObject* InteractionWithCharacter::ShowCopy(const DragCharacter& character, engine::SceneObject& place) {
    const auto& children = character.sceneObject().children();
    if (children.empty()) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(*children.front(), &place.transform());
    if (!copy) return nullptr;
    // Drops the offset and turn the model had under its character; the scale stays as copied.
    copy->transform().setLocalPosition({0, 0, 0});
    copy->transform().setLocalRotation(engine::Quaternion(1, 0, 0, 0));
    return copy;
}

void InteractionWithCharacter::DestroyCopy(engine::Ref<engine::SceneObject>& copy) {
    if (engine::SceneObject* shown = copy.get()) engine::Object::Destroy(shown);
    copy = nullptr;
}

} // namespace Marrowick::Wildmere
