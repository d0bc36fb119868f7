#pragma once
// AudioBackend: what AudioSystem drives to make sound — a set of voices (one
// per SoundSource) and a listener. The playing state itself (position,
// finished or not) is kept by SoundSource on the game clock, so every
// backend, including the silent one, shows the same timing; a backend only
// mirrors it. Main thread only.
#include <memory>

#include "engine/core/Math.h"

namespace engine {

class SoundClip;

/// A voice's mix settings, refreshed every frame.
struct VoiceSettings {
    float volume = 1.0f;  ///< linear gain 0..1
    float pitch = 1.0f;   ///< playback speed factor, > 0
    bool loop = false;
    bool spatial = false;             ///< at `position` in the world; else centred on the listener
    Vector3 position{0.0f};           ///< world units
    float minDistance = 1.0f;         ///< world units; full volume within it
    float maxDistance = 500.0f;       ///< world units; no further attenuation beyond it
};

/// The listener's pose in the world (directions normalised).
struct ListenerPose {
    Vector3 position{0.0f};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
};

class AudioBackend {
public:
    using Voice = int;

    virtual ~AudioBackend() = default;

    virtual Voice CreateVoice() = 0;
    virtual void DestroyVoice(Voice voice) = 0;
    /// Plays `clip` from `offsetSeconds` (0..clip length), replacing what the voice played.
    virtual void Start(Voice voice, const std::shared_ptr<const SoundClip>& clip, double offsetSeconds) = 0;
    virtual void Pause(Voice voice) = 0;
    virtual void Resume(Voice voice) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void Apply(Voice voice, const VoiceSettings& settings) = 0;
    virtual void SetListener(const ListenerPose& pose) = 0;
    /// Once per frame, after the frame's changes: `seconds` of real time passed.
    virtual void Advance(double seconds) = 0;
};

} // namespace engine
