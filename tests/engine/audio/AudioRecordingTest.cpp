// The real mixer: OpenAL records what would be heard into a WAV file, which
// is read back and measured. Skipped where OpenAL's loopback device is
// missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/audio/ToneClip.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using testing::TestWorld;

constexpr double kToneHz = 440.0;
constexpr double kToneSeconds = 0.3;
constexpr int kSilentFrames = 15; // 0.25 s before the tone starts

// RMS per channel in 16-bit sample units, where full scale is 32767.
struct ChannelLevels {
    double left = 0.0;
    double right = 0.0;
    // Takes the louder channel, so an upper bound on it holds for left and right alike.
    double both() const { return std::max(left, right); }
};

// Records what a test plays into a temporary WAV. A test plays and steps the world, then calls
// Finish once and measures the returned clip; frames stepped after that are not in the file.
class AudioRecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of parameterized tests contain a slash, which would otherwise be taken as a folder
        // in the path below.
        std::replace(name.begin(), name.end(), '/', '_');
        path = std::filesystem::temp_directory_path() / ("wm_audio_" + name + ".wav");
        // Skipping in SetUp keeps the test body from running without a recorder.
        if (!audio().Open({AudioSystem::Backend::File, path})) GTEST_SKIP() << "OpenAL cannot record here";
    }
    // Removing a file that does not exist returns false instead of throwing, so this also works
    // after a skipped test.
    void TearDown() override { std::filesystem::remove(path); }

    AudioSystem& audio() { return world.engine().GetOrAddSystem<AudioSystem>(); }

    /// Ends the recording and reads it back.
    std::shared_ptr<SoundClip> Finish() {
        // Opening another output is what ends the recording, so it has to come before the load.
        audio().Open({AudioSystem::Backend::Null});
        return SoundClip::Load(path);
    }

    /// RMS of each channel between two times, seconds.
    static ChannelLevels Levels(const SoundClip& clip, double from, double to) {
        const auto first = static_cast<std::size_t>(from * clip.frequency());
        // Clamped to the end of the clip, so a window may run up to or past the recording's
        // length. At 44100 Hz, 0.25 s becomes frame 11025.
        const auto last = std::min(clip.frames(), static_cast<std::size_t>(to * clip.frequency()));
        ChannelLevels sum;
        for (std::size_t i = first; i < last; ++i) {
            // Samples are interleaved: frame i has its left value at 2i and its right at 2i + 1.
            // The clip must therefore be stereo.
            sum.left += std::pow(clip.samples()[2 * i], 2);
            sum.right += std::pow(clip.samples()[2 * i + 1], 2);
        }
        // An empty window divides by 1 and gives zero levels instead of dividing by zero.
        const double n = static_cast<double>(std::max<std::size_t>(last - first, 1));
        return {std::sqrt(sum.left / n), std::sqrt(sum.right / n)};
    }

    /// Sign changes of the left channel per second between two times.
    static double CrossingRate(const SoundClip& clip, double from, double to) {
        // Unlike in Levels, the end is not clamped here, so the window must lie within the
        // recording.
        const auto first = static_cast<std::size_t>(from * clip.frequency());
        const auto last = static_cast<std::size_t>(to * clip.frequency());
        int crossings = 0;
        for (std::size_t i = first + 1; i < last; ++i) {
            // Zero counts as positive, so a wave passing exactly through zero is one crossing, not
            // two.
            if ((clip.samples()[2 * i] >= 0) != (clip.samples()[2 * (i - 1)] >= 0)) ++crossings;
        }
        // A sine changes sign twice per cycle, so a 440 Hz tone gives about 880.
        return crossings / (to - from);
    }

    TestWorld world;
    std::filesystem::path path;
};

TEST_F(AudioRecordingTest, APlayedClipIsHeardWhenItPlaysAndOnlyThen) {
    auto* source = SceneObject::Create("Speaker")->AddComponent<SoundSource>();
    source->clip = testing::MakeTone(kToneSeconds, kToneHz, 22050, 0.5);
    world.Step(kSilentFrames);
    source->Play();
    // The tone lasts 0.3 s, or 18 frames, which leaves 12 frames of silence at the end to measure.
    world.Step(30);
    EXPECT_FALSE(source->isPlaying());

    const auto recording = Finish();
    ASSERT_TRUE(recording);
    EXPECT_EQ(recording->channels(), 2);
    EXPECT_EQ(recording->frequency(), OpenAlBackend::kRecordingRate);
    EXPECT_NEAR(recording->length(), (kSilentFrames + 30) * TestWorld::kFrame, 1e-3);

    const double start = kSilentFrames * TestWorld::kFrame;
    EXPECT_LT(Levels(*recording, 0.0, start - 0.02).both(), 30.0) << "silence before Play";
    // Covers 0.30 s to 0.50 s, well inside the tone and clear of the 5 ms ramps that MakeTone puts
    // at both ends.
    const ChannelLevels tone = Levels(*recording, start + 0.05, start + kToneSeconds - 0.05);
    // A sine at half of full scale has an RMS near 11585, so this bound leaves room for gain
    // applied by the mixer.
    EXPECT_GT(tone.left, 3000.0);
    EXPECT_NEAR(tone.left, tone.right, tone.left * 0.05) << "a non-spatial source sounds centred";
    // Expects 880 crossings per second, give or take 22, which shows that resampling from 22050 Hz
    // kept the pitch.
    EXPECT_NEAR(CrossingRate(*recording, start + 0.05, start + kToneSeconds - 0.05), 2 * kToneHz, 0.05 * kToneHz);
    EXPECT_LT(Levels(*recording, start + kToneSeconds + 0.02, recording->length()).both(), 30.0)
        << "silence after the clip ended";
}

TEST_F(AudioRecordingTest, VolumeScalesTheLevel) {
    auto* loud = SceneObject::Create("Loud")->AddComponent<SoundSource>();
    loud->clip = testing::MakeTone(kToneSeconds, kToneHz, 22050, 0.5);
    loud->Play();
    // 24 frames are 0.4 s, so the first tone has ended at 0.3 s before the volume changes and the
    // second begins.
    world.Step(24);
    loud->volume = 0.25f;
    loud->Play();
    world.Step(24);

    const auto recording = Finish();
    ASSERT_TRUE(recording);
    const double full = Levels(*recording, 0.05, 0.25).both();
    // The same stretch of the second tone, shifted by 0.4 s. Comparing the two as a ratio cancels
    // any fixed gain of the mixer.
    const double quarter = Levels(*recording, 0.45, 0.65).both();
    EXPECT_NEAR(quarter / full, 0.25, 0.03);
}

struct PanCase {
    const char* name;
    float listenerYaw; // degrees about +y; 0 faces +z, with +x on the right
    float sourceX;
    bool louderOnRight;
    friend void PrintTo(const PanCase& c, std::ostream* out) { *out << c.name; }
};

class AudioPanTest : public AudioRecordingTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(AudioPanTest, ASpatialSourceIsHeardOnItsSide) {
    const PanCase& c = GetParam();
    SceneObject* ears = SceneObject::Create("Ears");
    ears->AddComponent<SoundListener>();
    ears->transform().setEulerAngles({0.0f, c.listenerYaw, 0.0f});
    SceneObject* speaker = SceneObject::Create("Speaker");
    speaker->transform().setPosition({c.sourceX, 0.0f, 0.0f});
    auto* source = speaker->AddComponent<SoundSource>();
    source->clip = testing::MakeTone(kToneSeconds, kToneHz, 22050, 0.5);
    source->spatial = true;
    // The source is 5 units from the origin, well within this distance.
    source->minDistance = 10.0f;
    // Puts one silent frame before the tone, which then runs from about 0.017 s to 0.317 s and
    // contains the window measured below.
    world.Step(1);
    source->Play();
    world.Step(18);

    const auto recording = Finish();
    ASSERT_TRUE(recording);
    const ChannelLevels tone = Levels(*recording, 0.1, 0.25);
    const double near = c.louderOnRight ? tone.right : tone.left;
    const double far = c.louderOnRight ? tone.left : tone.right;
    EXPECT_GT(near, 1000.0);
    EXPECT_GT(near, 2.0 * far);
}

// In the last case the listener faces -z, so its right side points to -x and a source at +x is
// heard on the left. The case names become test name suffixes, so they must be unique.
INSTANTIATE_TEST_SUITE_P(Cases, AudioPanTest,
                         ::testing::Values(PanCase{"RightOfListener", 0.0f, 5.0f, true},
                                           PanCase{"LeftOfListener", 0.0f, -5.0f, false},
                                           PanCase{"BehindTurnedListener", 180.0f, 5.0f, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(AudioRecordingTest, ReopeningKeepsSourcesPlaying) {
    auto* source = SceneObject::Create("Speaker")->AddComponent<SoundSource>();
    source->clip = testing::MakeTone(0.5);
    source->Play();
    world.Step(10);
    // Replaces the output in the middle of the clip. The position must carry over at 10 frames,
    // about 0.167 s.
    audio().Open({AudioSystem::Backend::Null});
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 10 * TestWorld::kFrame, 1e-4);
    // Reaches frame 29 of the clip's 30; the two steps further down reach 31, so the switch
    // neither restarted nor shortened it.
    world.Step(19);
    EXPECT_TRUE(source->isPlaying());
    world.Step(2);
    EXPECT_FALSE(source->isPlaying());
}

// Has its own world because the fixture would first open a valid recording, and would skip the
// test where that fails.
TEST(AudioFileOutputTest, AnUnwritablePathFallsBackToSilence) {
    TestWorld world;
    AudioSystem& audio = world.engine().GetOrAddSystem<AudioSystem>();
    EXPECT_FALSE(audio.Open({AudioSystem::Backend::File, "/nonexistent-folder/out.wav"}));
    EXPECT_EQ(audio.backend(), AudioSystem::Backend::Null);
    EXPECT_EQ(TestWorld::LogCount(LogLevel::Error, "/nonexistent-folder/out.wav"), 1u);
}

} // namespace
} // namespace engine
