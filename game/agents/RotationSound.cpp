/*
 * Shared by the touch reactions that turn objects: Prepare runs once at their start, Update
 * whenever their motion flag may have changed.
 */
#include "game/agents/RotationSound.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"

namespace Marrowick::Wildmere {

void RotationSound::Prepare(engine::SceneObject& owner, const std::shared_ptr<engine::SoundClip>& clip,
                            engine::Ref<engine::SoundSource>& source) {
    if (!clip) return;
    if (!source) source = owner.AddComponent<engine::SoundSource>();
    // Replaces the clip of a source that was handed in, too.
    source->clip = clip;
}

void RotationSound::Update(const std::shared_ptr<engine::SoundClip>& clip, engine::SoundSource* source, bool moving) {
    if (!clip || !source) return;
    if (moving) source->Play();
    else source->Stop();
}

} // namespace Marrowick::Wildmere
