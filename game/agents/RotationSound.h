#pragma once
// RotationSound: the sound of a spinning or swinging touch reaction — a
// source on the reaction's object (added when none is given) that plays the
// clip while the motion runs and stops with it. Without a clip, nothing.
#include <memory>

#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class SoundClip;
class SoundSource;
} // namespace engine

namespace Marrowick::Wildmere {

class RotationSound {
public:
    /// Makes sure `source` exists (on `owner`) and gives it `clip`.
    static void Prepare(engine::SceneObject& owner, const std::shared_ptr<engine::SoundClip>& clip,
                        engine::Ref<engine::SoundSource>& source);
    /// Plays while `moving`, stops otherwise.
    static void Update(const std::shared_ptr<engine::SoundClip>& clip, engine::SoundSource* source, bool moving);
};

} // namespace Marrowick::Wildmere
