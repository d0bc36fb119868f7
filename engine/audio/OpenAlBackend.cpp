/*
 * Turns voice calls into OpenAL source calls and shares one OpenAL buffer among the voices that
 * play the same clip. Both factories fill a State, and its destructor cleans up whatever was
 * opened, even when a factory gives up halfway. A Voice is an index into State::voices; SlotOf
 * resolves it, and a voice without an OpenAL source is accepted and stays silent. For a device,
 * OpenAL mixes by itself; for a recording, Advance pulls the samples out and writes them to the
 * file.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The most frames rendered in one call, about 23 ms at 44100 Hz. The scratch buffer is sized from
// it, 1024 * 2 = 2048 samples, so Record must not ask for more at once.
constexpr ALCsizei kRenderChunkFrames = 1024;
constexpr int kRecordingChannels = 2;

// The engine's world is left-handed (+x right, +y up, +z forward); OpenAL's
// is right-handed, so z flips on the way in.
void ToOpenAl(const Vector3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// Looked up with a null device because the loopback opener is needed before a device exists. An
// unknown name gives null, which OpenRecorder checks before use.
template <class F> F LoadExtension(const char* name) {
    return reinterpret_cast<F>(alcGetProcAddress(nullptr, name));
}

} // namespace

struct OpenAlBackend::State {
    struct VoiceSlot {
        ALuint source = 0;
        // Kept apart from `source`: a voice that got no OpenAL source still occupies its slot, so
        // its index is not handed out twice.
        bool used = false;
        // Keeps the clip (and so its cached buffer) alive while attached.
        std::shared_ptr<const SoundClip> clip;
    };
    struct CachedBuffer {
        // Weak, so the cache does not keep clips alive; a playing voice does that through its
        // slot.
        std::weak_ptr<const SoundClip> clip;
        ALuint buffer = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<VoiceSlot> voices;
    // Keyed by address, which a new clip may reuse after an old one is freed. BufferFor therefore
    // also compares the weak pointer before it trusts an entry.
    std::unordered_map<const SoundClip*, CachedBuffer> buffers;
    bool warnedNoSource = false;

    SNDFILE* recording = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    double recordedSeconds = 0.0;
    std::int64_t recordedFrames = 0;
    std::vector<std::int16_t> scratch;

    // The order matters. Sources go before buffers, since OpenAL will not delete a buffer still
    // attached to a source, and both need the context current. The context is then released and
    // destroyed before its device closes. Closing the file finishes the WAV header. The null
    // checks cover a State that was only partly set up.
    ~State() {
        for (VoiceSlot& slot : voices) {
            if (slot.source) {
                alSourceStop(slot.source);
                alDeleteSources(1, &slot.source);
            }
        }
        for (auto& [key, cached] : buffers) alDeleteBuffers(1, &cached.buffer);
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        if (recording) sf_close(recording);
    }

    bool MakeContext(const ALCint* attributes) {
        context = alcCreateContext(device, attributes);
        // If making it current fails, the context stays in the field for the destructor to free.
        return context && alcMakeContextCurrent(context);
    }

    /// The voice's slot when it has an OpenAL source, else null.
    VoiceSlot* SlotOf(Voice voice) {
        const auto index = static_cast<std::size_t>(voice);
        // Unknown, negative and silent voices all give null, so callers treat them alike and do
        // nothing. The pointer is good until CreateVoice grows the vector.
        if (voice < 0 || index >= voices.size() || !voices[index].source) return nullptr;
        return &voices[index];
    }

    // Buffers are made on first play and dropped once no clip holds them.
    ALuint BufferFor(const std::shared_ptr<const SoundClip>& clip) {
        auto found = buffers.find(clip.get());
        if (found != buffers.end() && found->second.clip.lock() == clip) return found->second.buffer;
        // Besides freeing memory, this removes a stale entry at this clip's address; otherwise the
        // assignment below would overwrite its buffer id and leak the buffer.
        DropUnusedBuffers();
        ALuint buffer = 0;
        // Clears any older error, so the check below speaks for these calls alone.
        alGetError();
        alGenBuffers(1, &buffer);
        const ALenum format = clip->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        // OpenAL wants bytes, not frames: one second of 44100 Hz stereo is 44100 * 2 * 2 = 176400.
        const auto bytes = static_cast<ALsizei>(clip->samples().size_bytes());
        alBufferData(buffer, format, clip->samples().data(), bytes, clip->frequency());
        if (alGetError() != AL_NO_ERROR) {
            // If no buffer was generated the id is still 0, which OpenAL ignores on deletion.
            alDeleteBuffers(1, &buffer);
            Log::Error("Audio: OpenAL refused the sound data of clip '" + clip->name() + "'");
            return 0;
        }
        buffers[clip.get()] = CachedBuffer{clip, buffer};
        return buffer;
    }

    void DropUnusedBuffers() {
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }

    // The source must be stopped before its buffer can be changed. The clip is let go last, so by
    // the time it can expire and DropUnusedBuffers deletes its buffer, this source no longer uses
    // it.
    void Detach(VoiceSlot& slot) {
        alSourceStop(slot.source);
        alSourcei(slot.source, AL_BUFFER, 0);
        slot.clip.reset();
    }

    void Record(double seconds) {
        recordedSeconds += seconds;
        // The target is worked out from the running total, so rounding does not pile up. At 1/144
        // s per frame, 306.25 samples are due each time: the first call renders 306, and after
        // four the total is 1225 rather than 4 * 306 = 1224.
        const auto due = static_cast<std::int64_t>(std::llround(recordedSeconds * kRecordingRate));
        while (recordedFrames < due) {
            // A long frame is split to fit the scratch buffer: 0.05 s is 2205 frames, rendered as
            // 1024, 1024 and 157.
            const auto frames = static_cast<ALCsizei>(std::min<std::int64_t>(due - recordedFrames, kRenderChunkFrames));
            render(device, scratch.data(), frames);
            sf_writef_short(recording, scratch.data(), frames);
            recordedFrames += frames;
        }
    }
};

OpenAlBackend::OpenAlBackend(std::unique_ptr<State> state) : state_(std::move(state)) {}

OpenAlBackend::~OpenAlBackend() = default;

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice() {
    auto state = std::make_unique<State>();
    state->device = alcOpenDevice(nullptr);
    if (!state->device) {
        Log::Info("Audio: no sound device; playing silently");
        return nullptr;
    }
    if (!state->MakeContext(nullptr)) {
        Log::Warning("Audio: the sound device could not be set up; playing silently");
        // Dropping `state` here closes the device again.
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(std::move(state));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenRecorder(const std::filesystem::path& path) {
    const std::string where = "Audio: cannot record to '" + path.string() + "': ";
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Error(where + "OpenAL has no loopback device");
        return nullptr;
    }
    auto state = std::make_unique<State>();
    auto openLoopback = LoadExtension<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT");
    state->render = LoadExtension<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT");
    state->device = openLoopback ? openLoopback(nullptr) : nullptr;
    // The format must match what Record handles: two interleaved 16-bit channels at
    // kRecordingRate. The zero ends the list.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, kRecordingRate, 0};
    if (!state->device || !state->render || !state->MakeContext(attributes)) {
        Log::Error(where + "OpenAL's loopback device cannot be opened");
        return nullptr;
    }
    SF_INFO info{};
    info.samplerate = kRecordingRate;
    info.channels = kRecordingChannels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // Opened after the loopback device has succeeded, because opening for writing empties an
    // existing file; an OpenAL failure leaves it untouched.
    state->recording = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!state->recording) {
        Log::Error(where + sf_strerror(nullptr));
        return nullptr;
    }
    state->scratch.resize(static_cast<std::size_t>(kRenderChunkFrames * kRecordingChannels));
    return std::make_unique<OpenAlBackend>(std::move(state));
}

AudioBackend::Voice OpenAlBackend::CreateVoice() {
    State::VoiceSlot slot;
    slot.used = true;
    alGetError();
    alGenSources(1, &slot.source);
    if (alGetError() != AL_NO_ERROR) {
        // The voice is still created, without a source, so the caller gets a valid id and its
        // later calls have no effect. The warning is given once per backend.
        slot.source = 0;
        if (!state_->warnedNoSource) Log::Warning("Audio: OpenAL has no more voices; further sources are silent");
        state_->warnedNoSource = true;
    }
    auto& voices = state_->voices;
    // Freed slots are reused before the list grows: with voices 0, 1 and 2, destroying 1 makes the
    // next voice 1 again.
    auto freeSlot = std::find_if(voices.begin(), voices.end(), [](const State::VoiceSlot& s) { return !s.used; });
    if (freeSlot == voices.end()) freeSlot = voices.insert(voices.end(), State::VoiceSlot{});
    *freeSlot = std::move(slot);
    return static_cast<Voice>(freeSlot - voices.begin());
}

void OpenAlBackend::DestroyVoice(Voice voice) {
    if (State::VoiceSlot* slot = state_->SlotOf(voice)) {
        state_->Detach(*slot);
        alDeleteSources(1, &slot->source);
    }
    const auto index = static_cast<std::size_t>(voice);
    // Done outside the block above so that a voice without a source frees its slot too. The slot
    // is reset, not erased, since erasing would shift the ids of later voices.
    if (voice >= 0 && index < state_->voices.size()) state_->voices[index] = State::VoiceSlot{};
}

void OpenAlBackend::Start(Voice voice, const std::shared_ptr<const SoundClip>& clip, double offsetSeconds) {
    State::VoiceSlot* slot = state_->SlotOf(voice);
    if (!slot) return;
    // Detaching first means that a clip OpenAL refuses leaves the voice silent instead of playing
    // the old one.
    state_->Detach(*slot);
    const ALuint buffer = state_->BufferFor(clip);
    if (!buffer) return;
    slot->clip = clip;
    alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(buffer));
    // The offset applies to the attached buffer, so it is set after the buffer and before playing.
    alSourcef(slot->source, AL_SEC_OFFSET, static_cast<ALfloat>(offsetSeconds));
    alSourcePlay(slot->source);
}

void OpenAlBackend::Pause(Voice voice) {
    if (State::VoiceSlot* slot = state_->SlotOf(voice)) alSourcePause(slot->source);
}

void OpenAlBackend::Resume(Voice voice) {
    State::VoiceSlot* slot = state_->SlotOf(voice);
    if (!slot) return;
    // A voice that already ran out in real time stays silent rather than
    // starting over.
    ALint playState = AL_STOPPED;
    alGetSourcei(slot->source, AL_SOURCE_STATE, &playState);
    if (playState == AL_PAUSED) alSourcePlay(slot->source);
}

void OpenAlBackend::Stop(Voice voice) {
    if (State::VoiceSlot* slot = state_->SlotOf(voice)) state_->Detach(*slot);
}

void OpenAlBackend::Apply(Voice voice, const VoiceSettings& settings) {
    const State::VoiceSlot* slot = state_->SlotOf(voice);
    if (!slot) return;
    const ALuint source = slot->source;
    alSourcef(source, AL_GAIN, settings.volume);
    alSourcef(source, AL_PITCH, settings.pitch);
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    // A non-spatial voice sits on the listener with no distance attenuation.
    ALfloat position[3] = {0.0f, 0.0f, 0.0f};
    if (settings.spatial) ToOpenAl(settings.position, position);
    alSourcei(source, AL_SOURCE_RELATIVE, settings.spatial ? AL_FALSE : AL_TRUE);
    alSourcefv(source, AL_POSITION, position);
    alSourcef(source, AL_ROLLOFF_FACTOR, settings.spatial ? 1.0f : 0.0f);
    // No distance model is chosen here, so OpenAL's default, inverse and clamped, applies: with
    // minDistance 1, a source 4 units away plays at a quarter of its gain.
    alSourcef(source, AL_REFERENCE_DISTANCE, settings.minDistance);
    alSourcef(source, AL_MAX_DISTANCE, settings.maxDistance);
}

void OpenAlBackend::SetListener(const ListenerPose& pose) {
    ALfloat position[3];
    ToOpenAl(pose.position, position);
    ALfloat orientation[6];
    // OpenAL takes six floats, forward then up. Both flip z like the position, or left and right
    // would not match the world.
    ToOpenAl(pose.forward, orientation);
    ToOpenAl(pose.up, orientation + 3);
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlBackend::Advance(double seconds) {
    // A sound device plays in real time on its own and needs no step here.
    if (state_->recording) state_->Record(seconds);
}

} // namespace engine
