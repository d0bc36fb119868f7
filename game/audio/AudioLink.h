#pragma once
// AudioLink: the shared one-shot sound player, one per scene on an object
// with a SoundSource. Any code plays an interface or action sound with the
// static AudioLink::Play(clip).
//
// At Start it adds 20 sources to its object and keeps them, then its own
// source (`audioMain`), in a ring of 21: each sound takes the oldest source,
// so up to 21 sounds overlap and the 22nd cuts off the oldest. Every sound
// plays at `audioMain`'s volume at Start. Playing the clip that the last
// sound used fades that earlier copy out (speedOfReduction volume per second,
// stepped at the physics steps) while the new copy starts at full volume.
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marrowick::Wildmere {

class AudioLink : public engine::Behaviour {
public:
    static constexpr int kCreatedSources = 20;

    /// Plays `clip` once. Ignored when no AudioLink has started (or it is
    /// gone) or `clip` is null.
    static void Play(const std::shared_ptr<engine::SoundClip>& clip);

    /// The started instance; null before Start and once destroyed.
    static AudioLink* instance() { return _instance.get(); }

    /// Volume units per second taken off a repeated sound (volume is 0..1).
    float speedOfReduction = 3.0f;

    engine::Ref<engine::SoundSource> audioMain;
    /// The ring, next source to use first.
    std::deque<engine::Ref<engine::SoundSource>> _audios;
    engine::Ref<engine::SoundSource> _lastAudio;
    float _backupVolume = 1.0f;

protected:
    void Start() override;

private:
    void PlayClip(const std::shared_ptr<engine::SoundClip>& clip);
    void StartFadeOut(engine::SoundSource* source);
    void StopFadeOut(const engine::SoundSource* source);
    static engine::Routine FadeOut(engine::Ref<engine::SoundSource> source, float speed);

    /// Running fade-outs by source, so a source taken again for a new sound
    /// is never faded by the routine of its previous sound.
    std::vector<std::pair<const engine::SoundSource*, engine::RoutineHandle>> fades_;
    static inline engine::Ref<AudioLink> _instance;
};

} // namespace Marrowick::Wildmere
