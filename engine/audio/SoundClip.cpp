/*
 * Decodes sound files into interleaved 16-bit samples held in memory. Load reads a file whole and
 * hands it to LoadFromMemory, which lets libsndfile read the bytes through the Memory callbacks.
 * FromSamples then checks the result and builds the clip, so decoded and directly supplied samples
 * obey the same rules. Failures are logged with the clip's name and give null.
 */
#include "engine/audio/SoundClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Highest sample rate FromSamples accepts, in hertz.
constexpr int kMaxFrequency = 384000;
// Frames decoded per read; the whole file is read in such chunks rather than
// trusting the frame count a (possibly damaged) header announces.
constexpr sf_count_t kReadChunkFrames = 4096;

// libsndfile reads through these callbacks, so files and memory share one decoder.
struct MemoryReader {
    // A view, not a copy: the bytes and this reader must outlive the SNDFILE that uses them.
    std::span<const std::byte> bytes;
    sf_count_t position = 0;
};

sf_count_t MemoryLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryReader*>(user)->bytes.size()); }

sf_count_t MemorySeek(sf_count_t offset, int whence, void* user) {
    auto* reader = static_cast<MemoryReader*>(user);
    const auto size = static_cast<sf_count_t>(reader->bytes.size());
    sf_count_t base = 0;
    if (whence == SEEK_CUR) base = reader->position;
    if (whence == SEEK_END) base = size;
    // SEEK_SET leaves the base at 0. Clamping keeps the position within the data, which MemoryRead
    // relies on: in 100 bytes, moving 20 on from 90 lands on 100.
    reader->position = std::clamp<sf_count_t>(base + offset, 0, size);
    return reader->position;
}

sf_count_t MemoryRead(void* destination, sf_count_t count, void* user) {
    auto* reader = static_cast<MemoryReader*>(user);
    const sf_count_t available = static_cast<sf_count_t>(reader->bytes.size()) - reader->position;
    // Near the end fewer bytes than asked are returned, and 0 at the end, which libsndfile takes
    // as the end of the file.
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, available);
    if (n > 0) std::memcpy(destination, reader->bytes.data() + reader->position, static_cast<std::size_t>(n));
    reader->position += n;
    return n;
}

// Files are opened for reading, but SF_VIRTUAL_IO has a slot for writing too.
sf_count_t MemoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t MemoryTell(void* user) { return static_cast<MemoryReader*>(user)->position; }

void ReportError(const std::string& name, const std::string& reason) {
    Log::Error("SoundClip: cannot read '" + name + "': " + reason);
}

std::optional<std::vector<std::int16_t>> ReadAllSamples(SNDFILE* file, int channels, const std::string& name) {
    std::vector<std::int16_t> samples;
    std::vector<std::int16_t> chunk(static_cast<std::size_t>(kReadChunkFrames * channels));
    while (true) {
        const sf_count_t read = sf_readf_short(file, chunk.data(), kReadChunkFrames);
        if (read <= 0) break;
        // The read counts frames while the vector holds samples, so 100 stereo frames append 200
        // values.
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + read * channels);
    }
    // Checked after the loop because a read of zero frames can mean the end or a failure. On an
    // error the samples read so far are dropped.
    if (sf_error(file) != SF_ERR_NO_ERROR) {
        ReportError(name, sf_strerror(file));
        return std::nullopt;
    }
    return samples;
}

} // namespace

SoundClip::SoundClip(Passkey, std::string name, std::vector<std::int16_t> samples, int channels, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {}

std::shared_ptr<SoundClip> SoundClip::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ReportError(path.string(), "the file cannot be opened");
        return nullptr;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto bytes = std::as_bytes(std::span<const char>(raw));
    std::shared_ptr<SoundClip> clip = LoadFromMemory(bytes, path.string());
    // Errors while decoding name the full path; a loaded clip has the stem, so "Audio/pop.wav"
    // becomes "pop".
    if (clip) clip->name_ = path.stem().string();
    return clip;
}

std::shared_ptr<SoundClip> SoundClip::LoadFromMemory(std::span<const std::byte> bytes, std::string name) {
    MemoryReader reader{bytes};
    SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
    if (!file) {
        // With no handle to ask, libsndfile reports its last failed open through a null file.
        ReportError(name, sf_strerror(nullptr));
        return nullptr;
    }
    // Float and double files are scaled to the 16-bit range instead of clipped.
    sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    std::optional<std::vector<std::int16_t>> samples;
    if (info.channels == 1 || info.channels == 2) {
        // Channels are checked before decoding, so an unsupported file is not read in full just to
        // be refused.
        samples = ReadAllSamples(file, info.channels, name);
    } else {
        ReportError(name, std::to_string(info.channels) + " channels (only mono and stereo are supported)");
    }
    // Closed before any return below, while `reader` and `io` still exist.
    sf_close(file);
    if (!samples) return nullptr;
    return FromSamples(std::move(name), std::move(*samples), info.channels, info.samplerate);
}

std::shared_ptr<SoundClip> SoundClip::FromSamples(std::string name, std::vector<std::int16_t> samples, int channels,
                                                  int frequency) {
    if (channels != 1 && channels != 2) {
        ReportError(name, std::to_string(channels) + " channels (only mono and stereo are supported)");
        return nullptr;
    }
    if (frequency < 1 || frequency > kMaxFrequency) {
        ReportError(name, "sample rate " + std::to_string(frequency) + " Hz is out of range");
        return nullptr;
    }
    // Empty input needs its own test, since 0 divides evenly. Otherwise the count must be whole
    // frames: 5 samples in stereo leave 1 over and are refused.
    if (samples.empty() || samples.size() % static_cast<std::size_t>(channels) != 0) {
        ReportError(name, samples.empty() ? "it holds no sound" : "a frame is incomplete");
        return nullptr;
    }
    return std::make_shared<SoundClip>(Passkey{}, std::move(name), std::move(samples), channels, frequency);
}

} // namespace engine
