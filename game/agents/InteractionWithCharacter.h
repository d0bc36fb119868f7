#pragma once
// InteractionWithCharacter: base of the buildings and vehicles that take in
// a character dropped on them (their object is tagged
// "InteractionWithCharacter"). A dropped character calls CharacterReleaseOn
// and keeps the building as its holder when the answer is true; a character
// picked up again, or whose modes end, calls ReleaseCharacterImmediatly on
// it. A touch in play mode lets the character out (ReleaseCharacter) when
// `releaseOnTouch` is set.
//
// The members place, seat, hide or animate the character; this base only
// remembers it (`_char`, for the multi-seat members the one handled last)
// and raises OnCharacterEnter / OnCharacterRelease.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "game/agents/ICharacterHolder.h"
#include "game/board/Touchable.h"

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace Marrowick::Wildmere {

class DragCharacter;

class InteractionWithCharacter : public Touchable, public ICharacterHolder {
public:
    /// A character was dropped on this object. Base: remembers it, raises
    /// OnCharacterEnter; true (taken).
    virtual bool CharacterReleaseOn(DragCharacter* character);
    /// Forgets `cha` without throwing it out, when it is the one held: an
    /// active character is detached; its scale becomes 1.
    virtual void ReleaseCharacterImmediatly(DragCharacter* cha);
    /// Lets the held character go (raises OnCharacterRelease, tells the
    /// character). Logs "Try to release no-one" when empty.
    virtual void ReleaseCharacter();
    /// With a character held and releaseOnTouch: ReleaseCharacter. False.
    bool OnTouch() override;

    /// Characters held now: 1 with a character, else 0.
    int HeldCharacterCount() const override { return _char ? 1 : 0; }
    /// The character held (handled last); null when none.
    DragCharacter* heldCharacter() const { return _char.get(); }

    bool releaseOnTouch = false;
    /// Outside play mode the whole object is hidden, not only the component.
    bool isGameObjectWithMe = false;
    engine::UiEvent<DragCharacter*> OnCharacterRelease;
    engine::UiEvent<DragCharacter*> OnCharacterEnter;

protected:
    void Start() override;

    /// Makes `character` a kinematic passenger without gravity, a child of
    /// `place` at its position and rotation.
    static void Seat(DragCharacter& character, engine::SceneObject& place);
    /// Shows `character` again, detached, at `localPosition` in `frame`'s
    /// local frame, pushed by `force` (an impulse, world axes), scale 1.
    static void ThrowOut(DragCharacter& character, const engine::Transform& frame,
                         const engine::Vector3& localPosition, const engine::Vector3& force);
    /// A copy of the character's model (its first child) under `place`, at
    /// its position and rotation; null when the character has no child.
    static engine::SceneObject* ShowCopy(const DragCharacter& character, engine::SceneObject& place);
    /// Destroys `copy` (made by ShowCopy), if still there, and forgets it.
    static void DestroyCopy(engine::Ref<engine::SceneObject>& copy);

    engine::Ref<DragCharacter> _char;
};

} // namespace Marrowick::Wildmere
