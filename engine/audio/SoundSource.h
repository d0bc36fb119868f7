#pragma once
// SoundSource: plays a SoundClip from its scene object, either centred on
// the listener or (spatial) at the object's world position.
//
// Usual order: AddComponent<SoundSource>() -> set clip, volume, pitch, loop
// -> Play() -> isPlaying() / time() while it sounds -> Pause() / UnPause()
// or Stop(). With playOnAwake the clip starts each time the source becomes
// enabled and active; becoming disabled or inactive stops it.
//
// The playing state follows the game's scaled clock (see AudioSystem): a
// non-looping clip of length L at pitch p reads as playing for L/p seconds
// of game time after Play, on every output, silent or not. Settings are read
// when playing starts and again at the end of every frame. Giving a playing
// source another clip stops it.
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Behaviour.h"

namespace engine {

class SoundClip;

class SoundSource final : public Behaviour {
public:
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 3.0f;

    /// The clip Play() starts; shared with every other holder of the asset.
    std::shared_ptr<SoundClip> clip;
    /// Linear gain; clamped to 0..1.
    float volume = 1.0f;
    /// Playback speed (and pitch) factor; clamped to kMinPitch..kMaxPitch.
    float pitch = 1.0f;
    /// Starts over at the clip's end instead of stopping.
    bool loop = false;
    bool playOnAwake = true;
    /// Placed at the object's world position and attenuated by the distance
    /// to the listener; otherwise heard at full volume, centred.
    bool spatial = false;
    /// World units: full volume up to minDistance, falling as minDistance /
    /// distance beyond it, no further past maxDistance. minDistance > 0.
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    ~SoundSource() override;

    /// Plays `clip` from its start (also when paused or already playing).
    /// Nothing without a clip; a warning when the source is disabled or inactive.
    void Play();
    /// Holds the position; isPlaying() reads false until UnPause.
    void Pause();
    /// Goes on from where Pause held it; nothing when not paused.
    void UnPause();
    /// Stops and rewinds to the start.
    void Stop();
    bool isPlaying() const;
    /// Position in the clip, seconds (0..clip length).
    float time() const { return static_cast<float>(position_); }
    /// Moves the position (clamped to the clip's length) while playing or
    /// paused; ignored when stopped (Play always starts at 0).
    void setTime(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };

    /// Called by AudioSystem: advance the clock `seconds` of game time and
    /// refresh the output's settings.
    void Advance(double seconds, AudioBackend& output);
    /// Takes a voice on `output` and carries the current state over to it.
    void MoveTo(AudioBackend& output);
    void Release(AudioBackend& output);

    AudioBackend* Output() const;
    VoiceSettings Settings() const;
    /// Starts the output at position_, held if paused.
    void Restart(AudioBackend& output);
    /// The clip changed since playing started.
    bool ClipReplaced() const;

    State state_ = State::Stopped;
    double position_ = 0.0;
    std::shared_ptr<SoundClip> playing_;
    AudioBackend::Voice voice_ = -1;
};

} // namespace engine
