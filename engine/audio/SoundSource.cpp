/*
 * Keeps a clip's play state and position on game time and mirrors them onto a voice of the audio
 * output. Play, Pause, UnPause, Stop and setTime change the state first, then pass it on if
 * Output() finds a voice; Advance moves the clock and refreshes the settings. Because state and
 * position are held here, MoveTo can carry a sound over to another output.
 */
#include "engine/audio/SoundSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

AudioSystem* FindAudioSystem() { return Engine::exists() ? Engine::current().FindSystem<AudioSystem>() : nullptr; }

} // namespace

SoundSource::~SoundSource() {
    // OnDisable has normally given the voice back; this covers being freed
    // while still registered.
    if (voice_ < 0) return;
    if (AudioSystem* system = FindAudioSystem()) system->Unregister(*this);
}

void SoundSource::OnEnable() {
    Engine::current().GetOrAddSystem<AudioSystem>().Register(*this);
    if (playOnAwake) Play();
}

void SoundSource::OnDisable() {
    // Stops before unregistering, while Output() can still reach the voice to silence it.
    Stop();
    if (AudioSystem* system = FindAudioSystem()) system->Unregister(*this);
}

void SoundSource::Play() {
    if (!clip) return;
    AudioBackend* output = Output();
    if (!output) {
        Log::Warning("SoundSource on '" + sceneObject().name() + "' cannot play while disabled or inactive");
        return;
    }
    // Remembers the clip that was started, so a later change of `clip` shows up in ClipReplaced().
    playing_ = clip;
    state_ = State::Playing;
    position_ = 0.0;
    Restart(*output);
}

void SoundSource::Pause() {
    if (!isPlaying()) return;
    state_ = State::Paused;
    if (AudioBackend* output = Output()) output->Pause(voice_);
}

void SoundSource::UnPause() {
    if (state_ != State::Paused || ClipReplaced()) return;
    state_ = State::Playing;
    if (AudioBackend* output = Output()) output->Resume(voice_);
}

void SoundSource::Stop() {
    state_ = State::Stopped;
    position_ = 0.0;
    playing_.reset();
    if (AudioBackend* output = Output()) output->Stop(voice_);
}

bool SoundSource::isPlaying() const { return state_ == State::Playing && !ClipReplaced(); }

void SoundSource::setTime(float seconds) {
    if (state_ == State::Stopped || ClipReplaced()) return;
    position_ = std::clamp(static_cast<double>(seconds), 0.0, playing_->lengthSeconds());
    if (AudioBackend* output = Output()) Restart(*output);
}

void SoundSource::Advance(double seconds, AudioBackend& output) {
    // Comes first so that the length used below belongs to the clip still assigned.
    if (state_ != State::Stopped && ClipReplaced()) Stop();
    if (state_ == State::Playing) {
        position_ += seconds * std::clamp(pitch, kMinPitch, kMaxPitch);
        const double length = playing_->lengthSeconds();
        if (position_ >= length) {
            if (!loop) {
                Stop();
                return;
            }
            // Keeps the overshoot, even across several loops: in a 2 s clip, 4.5 becomes 0.5.
            position_ = std::fmod(position_, length);
        }
    }
    output.Apply(voice_, Settings());
}

void SoundSource::MoveTo(AudioBackend& output) {
    voice_ = output.CreateVoice();
    output.Apply(voice_, Settings());
    if (state_ != State::Stopped) Restart(output);
}

void SoundSource::Release(AudioBackend& output) {
    output.DestroyVoice(voice_);
    voice_ = -1;
}

AudioBackend* SoundSource::Output() const {
    if (voice_ < 0) return nullptr;
    AudioSystem* system = FindAudioSystem();
    return system ? &system->output() : nullptr;
}

VoiceSettings SoundSource::Settings() const {
    VoiceSettings settings;
    settings.volume = std::clamp(volume, 0.0f, 1.0f);
    settings.pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    settings.loop = loop;
    settings.spatial = spatial;
    settings.position = transform().position();
    settings.minDistance = std::max(minDistance, 1e-3f);
    // Uses the minimum already raised above, which keeps the range from inverting: minDistance 5
    // with maxDistance 2 gives 5 and 5.
    settings.maxDistance = std::max(maxDistance, settings.minDistance);
    return settings;
}

void SoundSource::Restart(AudioBackend& output) {
    output.Apply(voice_, Settings());
    output.Start(voice_, playing_, position_);
    // Start is told nothing of the pause, so a seek or move while paused has to hold the voice
    // again.
    if (state_ == State::Paused) output.Pause(voice_);
}

// Compares pointers, so putting the same clip back before the next Advance leaves playback going.
bool SoundSource::ClipReplaced() const { return playing_ != clip; }

} // namespace engine
