#pragma once
// PlayAudio: plays `clip` on `audioSource`, for buttons and animation
// events: Play restarts it, SafePlay never interrupts, OnlyPlayOnce plays a
// clip only the first time until RemoveOnlyPlayOnceProtection.
#include <memory>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marrowick::Wildmere {

class PlayAudio : public engine::Behaviour {
public:
    /// Puts `clip` on the source (if it holds another) and plays it from the start.
    void Play();
    void ChangeClipAndPlay(std::shared_ptr<engine::SoundClip> newClip);
    /// Plays only if the source is not playing and already holds `clip`.
    void SafePlay();
    void ChangeClipAndSafePlay(std::shared_ptr<engine::SoundClip> newClip);
    void ChangeClip(std::shared_ptr<engine::SoundClip> newClip);
    /// Plays `newClip` unless it is the one recorded by the last call.
    void OnlyPlayOnce(std::shared_ptr<engine::SoundClip> newClip);
    void RemoveOnlyPlayOnceProtection();

    engine::Ref<engine::SoundSource> audioSource;
    std::shared_ptr<engine::SoundClip> clip;
    /// The clip OnlyPlayOnce played last; null when none.
    std::shared_ptr<engine::SoundClip> _allreadyPlayer;
};

} // namespace Marrowick::Wildmere
