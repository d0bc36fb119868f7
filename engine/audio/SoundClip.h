#pragma once
// SoundClip: decoded sound data (16-bit PCM, mono or stereo), shared as an
// asset by every SoundSource that plays it.
//
// Usual order: SoundClip::Load(path) (or LoadFromMemory for bytes already in
// memory) -> hand the shared_ptr to SoundSource::clip. Clips are immutable
// once made, so any number of sources may share one. A file that cannot be
// decoded logs an error naming it and yields null; nothing throws.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class SoundClip {
public:
    /// Decodes a WAV, OGG/Vorbis, FLAC or AIFF file. The clip is named after
    /// the file's stem ("Audio/pop.wav" -> "pop"). Null on failure.
    static std::shared_ptr<SoundClip> Load(const std::filesystem::path& path);
    /// Decodes a whole file held in memory; `name` names the clip and the
    /// file in error messages. Null on failure.
    static std::shared_ptr<SoundClip> LoadFromMemory(std::span<const std::byte> bytes, std::string name);
    /// A clip from interleaved samples: `channels` 1 or 2, `frequency` in
    /// hertz (1..384000), at least one frame, sample count a multiple of
    /// `channels`. Null (with an error) otherwise.
    static std::shared_ptr<SoundClip> FromSamples(std::string name, std::vector<std::int16_t> samples, int channels,
                                                  int frequency);

    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    const std::string& name() const { return name_; }
    /// Seconds of sound at pitch 1.
    float length() const { return static_cast<float>(lengthSeconds()); }
    double lengthSeconds() const { return static_cast<double>(frames()) / frequency_; }
    /// 1 (mono) or 2 (stereo).
    int channels() const { return channels_; }
    /// Samples per second per channel, hertz.
    int frequency() const { return frequency_; }
    /// Samples per channel.
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    /// Interleaved samples; valid as long as the clip.
    std::span<const std::int16_t> samples() const { return samples_; }

private:
    struct Passkey {};

public:
    SoundClip(Passkey, std::string name, std::vector<std::int16_t> samples, int channels, int frequency);

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    int channels_;
    int frequency_;
};

} // namespace engine
