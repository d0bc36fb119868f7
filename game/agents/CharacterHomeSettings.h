#pragma once
// CharacterHomeSettings: what the two homes for characters (the house and
// the tree house) share: their controller ("isHouseOccupy"), where a
// character comes out and how it is pushed, the object that hears a touch
// passed on, and their three sounds.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class Animator;
class SceneObject;
class SoundClip;
} // namespace engine

namespace Marrowick::Wildmere {

class CharacterHomeSettings {
public:
    engine::Ref<engine::Animator> animator;
    /// Exit point, local to the home (world units).
    engine::Vector3 positionOfRelease{0, 0, 0};
    /// Exit impulse, world axes (newton-seconds).
    engine::Vector3 forceOnRelease{0, 0, 0};
    engine::Ref<engine::SceneObject> remoteTouch;
    std::shared_ptr<engine::SoundClip> characterEjectAnother;
    std::shared_ptr<engine::SoundClip> characterExit;
    std::shared_ptr<engine::SoundClip> characterEnter;

    /// Registers these fields on home type `T` (its reflection).
    template <class T> static void Reflect(engine::reflect::TypeBuilder<T>& t) {
        t.template Field<engine::Ref<engine::Animator>>("animator", &T::animator);
        t.template Field<engine::Vector3>("positionOfRelease", &T::positionOfRelease);
        t.template Field<engine::Vector3>("forceOnRelease", &T::forceOnRelease);
        t.template Field<engine::Ref<engine::SceneObject>>("remoteTouch", &T::remoteTouch);
        t.template Field<std::shared_ptr<engine::SoundClip>>("characterEjectAnother", &T::characterEjectAnother);
        t.template Field<std::shared_ptr<engine::SoundClip>>("characterExit", &T::characterExit);
        t.template Field<std::shared_ptr<engine::SoundClip>>("characterEnter", &T::characterEnter);
    }

protected:
    /// Passes a touch to `remoteTouch` unless it is `self`.
    void NotifyRemote(const engine::SceneObject& self) const;
    /// The controller's bool "isHouseOccupy".
    void SetOccupied(bool occupied) const;
};

} // namespace Marrowick::Wildmere
