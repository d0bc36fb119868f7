// Decoding clips from files and memory, and refusing bad ones with an error
// that names them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Ends in a slash so that file names can be appended directly.
const std::string kDataDir = std::string(WM_TEST_DATA_DIR) + "/audio/";

// The log is static and outlives a test, so it is cleared here to keep earlier entries out of the
// counts.
class SoundClipTest : public ::testing::Test {
protected:
    SoundClipTest() {
        Log::setStderrEnabled(false);
        Log::Clear();
    }
};

// A fixture file and what decoding it must give. PrintTo makes a failure show the file name
// instead of the raw bytes of the struct.
struct GoodFile {
    const char* file;
    const char* name;
    int channels;
    int frequency;
    double seconds;
    friend void PrintTo(const GoodFile& f, std::ostream* out) { *out << f.file; }
};

class SoundClipDecodeTest : public SoundClipTest, public ::testing::WithParamInterface<GoodFile> {};

TEST_P(SoundClipDecodeTest, ReadsLayoutAndLength) {
    const GoodFile& f = GetParam();
    const auto clip = SoundClip::Load(kDataDir + f.file);
    // The message is evaluated only when the load failed, and then relies on Load having logged
    // the reason as its last entry.
    ASSERT_TRUE(clip) << Log::entries().back().message;
    // The clip is named after the file without its folder and extension.
    EXPECT_EQ(clip->name(), f.name);
    EXPECT_EQ(clip->channels(), f.channels);
    EXPECT_EQ(clip->frequency(), f.frequency);
    EXPECT_NEAR(clip->length(), f.seconds, 1e-3);
    // A frame holds one sample per channel, so a stereo clip has twice as many samples as frames.
    EXPECT_EQ(clip->samples().size(), clip->frames() * static_cast<std::size_t>(f.channels));

    // The fixtures hold a tone peaking well above silence.
    int peak = 0;
    // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
    for (std::int16_t s : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 8000);
}

INSTANTIATE_TEST_SUITE_P(Files, SoundClipDecodeTest,
                         ::testing::Values(GoodFile{"tone_mono.wav", "tone_mono", 1, 8000, 0.25},
                                           GoodFile{"tone_stereo.wav", "tone_stereo", 2, 11025, 0.5},
                                           GoodFile{"tone_mono.ogg", "tone_mono", 1, 22050, 0.5}),
                         [](const auto& info) {
                             // Built from the file and not the clip name, since two cases share
                             // the name tone_mono and test names must be unique.
                             std::string name = info.param.file;
                             // Test names may not contain a dot, so tone_mono.wav becomes
                             // tone_mono_wav. The cast is needed because isalnum is undefined for
                             // negative values.
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST_F(SoundClipTest, MemoryAndFileGiveTheSameSamples) {
    std::ifstream in(kDataDir + "tone_mono.wav", std::ios::binary);
    // The extra parentheses stop this from being parsed as a function declaration. Stream buffer
    // iterators read the bytes as they are, without skipping whitespace.
    const std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto fromMemory = SoundClip::LoadFromMemory(std::as_bytes(std::span<const char>(raw)), "pop");
    const auto fromFile = SoundClip::Load(kDataDir + "tone_mono.wav");
    ASSERT_TRUE(fromMemory && fromFile);
    EXPECT_EQ(fromMemory->name(), "pop");
    const auto& a = fromMemory->samples();
    const auto& b = fromFile->samples();
    // Passing both end iterators makes a difference in length count as a mismatch too.
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())); // no ranges::equal in libc++ 14 (wasm tests)
}

TEST_F(SoundClipTest, BadFilesGiveNullAndAnErrorNamingThem) {
    const char* files[] = {"missing.wav",     "empty.wav",    "garbage.wav",       "truncated_header.wav",
                           "text.ogg",        "no_frames.wav", "three_channels.wav"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        // Without this, errors from the previous file would be added to the counts below.
        Log::Clear();
        EXPECT_EQ(SoundClip::Load(kDataDir + file), nullptr);
        EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
        // Together with the total above, this shows that the single error is the one naming the
        // file.
        EXPECT_EQ(Log::Count(LogLevel::Error, file), 1u);
    }
}

TEST_F(SoundClipTest, GarbageInMemoryIsRefusedByName) {
    const std::vector<std::byte> bytes(64, std::byte{0x5a});
    EXPECT_EQ(SoundClip::LoadFromMemory(bytes, "Audio/broken"), nullptr);
    // There is no path to report for memory, so the error must quote the name given by the caller.
    EXPECT_EQ(Log::Count(LogLevel::Error, "'Audio/broken'"), 1u);
}

TEST_F(SoundClipTest, FromSamplesChecksTheLayout) {
    struct Case {
        const char* name;
        std::size_t samples;
        int channels;
        int frequency;
        bool valid;
    };
    // A clip needs one or two channels, a positive rate, at least one sample and whole frames: 101
    // samples cannot be shared between two channels.
    const Case cases[] = {{"mono", 100, 1, 22050, true},   {"stereo", 100, 2, 44100, true},
                          {"no samples", 0, 1, 22050, false}, {"half frame", 101, 2, 22050, false},
                          {"surround", 600, 6, 22050, false}, {"no rate", 100, 1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto clip = SoundClip::FromSamples(c.name, std::vector<std::int16_t>(c.samples), c.channels, c.frequency);
        EXPECT_EQ(clip != nullptr, c.valid);
        if (clip) {
            // Samples are counted over all channels, so 100 stereo samples are 50 frames, about
            // 1.13 ms at 44100 Hz.
            EXPECT_DOUBLE_EQ(clip->lengthSeconds(), static_cast<double>(c.samples) / c.channels / c.frequency);
        }
    }
}

} // namespace
} // namespace engine
