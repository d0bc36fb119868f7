// Synthesis, mastering and WAV encoding on small descriptions made here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "app/tools/soundgen/SoundBankReader.h"
#include "app/tools/soundgen/SoundGenerator.h"
#include "app/tools/soundgen/Synthesis.h"
#include "app/tools/soundgen/WavEncoder.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"

namespace soundgen {
namespace {

// Builds small effects and tunes in code, renders them and measures the samples, without reading
// any description file. Pitch is measured by counting sign changes, loudness by the highest sample
// and clicks by the largest step between neighbours. Effects and music go through the same helpers
// at one fixed sample rate, so expected lengths and frequencies can be worked out by hand. The
// last test encodes samples as WAV and has the engine decode them again.
constexpr int kRate = 22050;

Layer Tone(std::vector<double> pitch, double length, Wave wave = Wave::Sine) {
    Layer layer;
    layer.wave = wave;
    layer.pitch = std::move(pitch);
    layer.length = length;
    // These go in by position, so they depend on the order of the envelope's fields. The short
    // fades at both ends lie outside the middle half that the pitch measurement looks at.
    layer.envelope = {0.005, 0.0, 1.0, 0.02};
    return layer;
}

Effect OneLayerEffect(Layer layer, double duration, std::uint64_t seed = 1) {
    Effect effect;
    effect.name = "test";
    effect.duration = duration;
    effect.seed = seed;
    effect.mastering.sampleRate = kRate;
    effect.layers.push_back(std::move(layer));
    return effect;
}

/// Sign changes per second over the middle half of the samples.
double CrossingRate(std::span<const std::int16_t> s, int rate) {
    // Leaving out the first and last quarter keeps the attack and release from disturbing the
    // count.
    const std::size_t first = s.size() / 4;
    const std::size_t last = s.size() * 3 / 4;
    int crossings = 0;
    // Zero counts as positive, so a sample resting on zero isn't counted twice. A sine changes
    // sign twice a cycle, which is why callers expect or divide by 2.
    for (std::size_t i = first + 1; i < last; ++i) crossings += (s[i] >= 0) != (s[i - 1] >= 0);
    // For 441 Hz over half a second the window is 5512 samples, about 0.25 s, with some 220
    // crossings, which gives 880 a second. One crossing more or less moves that result by 4. An
    // empty span would give 0/0, so callers must pass samples.
    return crossings * static_cast<double>(rate) / static_cast<double>(last - first);
}

int Peak(std::span<const std::int16_t> s) {
    int peak = 0;
    for (std::int16_t x : s) peak = std::max(peak, std::abs(static_cast<int>(x)));
    return peak;
}

// A click shows up as one step far larger than the waveform's own slope. Fewer than two samples
// give 0.
int MaxStep(std::span<const std::int16_t> s) {
    int step = 0;
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

TEST(SynthesisTest, EffectLastsItsDurationAtItsPitch) {
    const GeneratedSound sound = GenerateEffect(OneLayerEffect(Tone({441.0}, 0.5), 0.5));
    EXPECT_EQ(sound.samples.size(), static_cast<std::size_t>(0.5 * kRate));
    EXPECT_NEAR(CrossingRate(sound.samples, kRate), 2 * 441.0, 10.0);
}

TEST(SynthesisTest, GlideMovesThePitch) {
    Layer up = Tone({300.0, 1200.0}, 1.0);
    up.glide = Glide::Linear;
    const GeneratedSound sound = GenerateEffect(OneLayerEffect(up, 1.0));
    const std::span<const std::int16_t> all = sound.samples;
    // The middle half of the first half and of the second half.
    const double early = CrossingRate(all.first(all.size() / 2), kRate) / 2;
    const double late = CrossingRate(all.last(all.size() / 2), kRate) / 2;
    // Each window is centred a quarter or three quarters of the way through the glide. As the
    // pitch rises in a straight line, its average over a window equals its value at the centre:
    // 525 Hz here and 975 Hz below.
    EXPECT_NEAR(early, 300.0 + 900.0 * 0.25, 25.0);
    EXPECT_NEAR(late, 300.0 + 900.0 * 0.75, 25.0);
}

TEST(SynthesisTest, SameDescriptionSameSamplesAndTheSeedPicksTheNoise) {
    const Effect noise = OneLayerEffect(Tone({2000.0}, 0.3, Wave::Noise), 0.3, 1);
    Effect reseeded = noise;
    reseeded.seed = 2;
    // Rendering twice within one process would also reveal random state carried over from one call
    // to the next.
    EXPECT_EQ(GenerateEffect(noise).samples, GenerateEffect(noise).samples);
    EXPECT_NE(GenerateEffect(noise).samples, GenerateEffect(reseeded).samples);
}

TEST(SynthesisTest, MasteringNormalisesAndSilencesBothEdges) {
    // A tone held to the very end would stop with a jump without the edge fades.
    Layer held = Tone({330.0}, 0.4);
    // Shortened from the helper's 0.02 so that the tone is still near full level just before it
    // ends.
    held.envelope.release = 0.005;
    Effect effect = OneLayerEffect(held, 0.4);
    effect.mastering.peakDb = -9.0;
    const GeneratedSound sound = GenerateEffect(effect);
    ASSERT_FALSE(sound.samples.empty());
    // A peak of -9 dB is a factor of about 0.355, so roughly 11626 of 32767; the tolerance of 1
    // leaves room for rounding.
    EXPECT_NEAR(Peak(sound.samples), std::pow(10.0, -9.0 / 20.0) * 32767.0, 1.0);
    EXPECT_EQ(sound.samples.front(), 0);
    EXPECT_EQ(sound.samples.back(), 0);
    // A 330 Hz sine at this rate moves by at most about 0.094 of its peak per sample, so a quarter
    // of the peak is well above its natural slope yet below a real jump.
    EXPECT_LT(MaxStep(sound.samples), Peak(sound.samples) / 4) << "no jump anywhere in a 330 Hz tone";
}

TEST(SynthesisTest, ASilentDescriptionIsReportedNotWritten) {
    Layer mute = Tone({440.0}, 0.1);
    mute.gain = 0.0;
    const GeneratedSound sound = GenerateEffect(OneLayerEffect(mute, 0.1));
    // No samples is how silence is reported; the writer then refuses it and names the sound in its
    // error.
    EXPECT_TRUE(sound.samples.empty());
    std::string error;
    EXPECT_FALSE(WriteSound(sound, std::filesystem::temp_directory_path(), error));
    EXPECT_EQ(error, "test: renders silent");
}

Music OneNoteMusic(int root, std::vector<int> scale, int octave, int degree, double beat, double beats) {
    Music music;
    music.name = "loop";
    music.mastering.sampleRate = kRate;
    // At 60 beats a minute one beat lasts one second, so beats in these tests can be read as
    // seconds.
    music.tempo = 60.0;
    music.beats = 4.0;
    music.root = root;
    music.scale = std::move(scale);
    // In a voice the pitch is a multiple of the note's frequency, so 1.0 plays the note itself.
    // The length stays 0 because the note's beats decide how long it sounds.
    Layer layer = Tone({1.0}, 0.0);
    layer.envelope.release = 0.3;
    music.voices.push_back({"voice", {layer}});
    Track track;
    track.octave = octave;
    track.patternBeats = 4.0;
    track.notes.push_back({beat, beats, {degree}});
    music.tracks.push_back(track);
    return music;
}

struct DegreeCase {
    const char* name;
    int octave;
    int degree;
    double hz;
    friend void PrintTo(const DegreeCase& c, std::ostream* out) { *out << c.name; }
};

class MusicPitchTest : public ::testing::TestWithParam<DegreeCase> {};

TEST_P(MusicPitchTest, ScaleDegreesClimbOctavesPastTheScale) {
    // A4 root, pentatonic steps 0 2 4 7 9.
    const DegreeCase& c = GetParam();
    const GeneratedSound sound = GenerateMusic(OneNoteMusic(69, {0, 2, 4, 7, 9}, c.octave, c.degree, 0.0, 3.5));
    // The note holds for 3.5 seconds, so these first 3 contain no release, and the middle half
    // that gets measured is steady tone.
    const std::span<const std::int16_t> note = std::span<const std::int16_t>(sound.samples).first(3 * kRate);
    // One percent is much finer than a semitone, which is about 6 percent, so a wrong scale step
    // can't pass.
    EXPECT_NEAR(CrossingRate(note, kRate) / 2, c.hz, c.hz * 0.01);
}

// Degrees count steps of the five-note scale and wrap into the next octave: degree 5 is step 0 one
// octave up, 880 Hz. Degree -1 is the last step, 9, an octave down, so 9 - 12 = -3 semitones from
// 440, or 369.99 Hz. Octave -1 with degree 1 gives 2 - 12 = -10 semitones, or 246.94 Hz.
INSTANTIATE_TEST_SUITE_P(Cases, MusicPitchTest,
                         ::testing::Values(DegreeCase{"Root", 0, 0, 440.0}, DegreeCase{"Third", 0, 2, 554.37},
                                           DegreeCase{"NextOctave", 0, 5, 880.0},
                                           DegreeCase{"BelowRoot", 0, -1, 369.99},
                                           DegreeCase{"TwoBelow", 0, -5, 220.0},
                                           DegreeCase{"OctaveDown", -1, 1, 246.94}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MusicTest, ALoopLastsItsBeatsAndANoteOverTheEndRingsOnAtTheStart) {
    // The note starts on beat 3 and lasts 2 beats in a loop of 4, so its second half wraps round
    // to the first second of the loop.
    const GeneratedSound sound = GenerateMusic(OneNoteMusic(69, {0}, 0, 0, 3.0, 2.0));
    ASSERT_EQ(sound.samples.size(), static_cast<std::size_t>(4 * kRate)); // 4 beats at 60 per minute
    EXPECT_EQ(sound.ending, Ending::Loop);
    const std::span<const std::int16_t> all = sound.samples;
    EXPECT_GT(Peak(all.first(kRate / 2)), Peak(all) / 2) << "the note's second beat sounds at the loop's start";
    // From 2.0 to 2.5 seconds the wrapped part and its 0.3 second release are over and the note
    // hasn't started again, so near silence is expected.
    EXPECT_LT(Peak(all.subspan(2 * kRate, kRate / 2)), 50) << "and is over before its next start";
    EXPECT_LE(std::abs(all.front() - all.back()), MaxStep(all)) << "the seam is as smooth as the inside";
}

TEST(WavEncoderTest, TheEngineReadsBackTheSameSamples) {
    // Both ends of the 16-bit range and small values of either sign are included, so a mistake in
    // sign, byte order or scaling changes at least one sample.
    const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234, -4321};
    const std::vector<std::uint8_t> wav = EncodeWav(samples, kRate);
    // The header takes 44 bytes and each sample two, so these seven samples make 58.
    EXPECT_EQ(wav.size(), 44 + 2 * samples.size());
    engine::Log::setStderrEnabled(false);
    const auto clip = engine::SoundClip::LoadFromMemory(std::as_bytes(std::span(wav)), "encoded");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), kRate);
    const auto& decoded = clip->samples();
    EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), samples.begin(), samples.end())); // libc++ 14: no ranges::equal
}

} // namespace
} // namespace soundgen
