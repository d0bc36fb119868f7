#pragma once
// OpenAlBackend: voices mixed by OpenAL Soft, either to the system's sound
// device or into a WAV file (stereo, 16-bit, kRecordingRate hertz) through
// OpenAL's loopback device. A recording is mixed on the caller's thread
// during Advance, so it holds exactly the real time the frames reported,
// whatever the machine's speed; the file is complete once the backend is
// destroyed.
#include <filesystem>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenAlBackend final : public AudioBackend {
public:
    static constexpr int kRecordingRate = 44100;

    /// The default sound device; null (with a log entry) when there is none.
    static std::unique_ptr<OpenAlBackend> OpenDevice();
    /// Mixes into a new WAV file at `path` (replaced if it exists); null
    /// (with an error) when the file or OpenAL's loopback device cannot be opened.
    static std::unique_ptr<OpenAlBackend> OpenRecorder(const std::filesystem::path& path);

    ~OpenAlBackend() override;

    Voice CreateVoice() override;
    void DestroyVoice(Voice voice) override;
    void Start(Voice voice, const std::shared_ptr<const SoundClip>& clip, double offsetSeconds) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    void Stop(Voice voice) override;
    void Apply(Voice voice, const VoiceSettings& settings) override;
    void SetListener(const ListenerPose& pose) override;
    void Advance(double seconds) override;

    struct State;
    explicit OpenAlBackend(std::unique_ptr<State> state);

private:
    std::unique_ptr<State> state_;
};

} // namespace engine
