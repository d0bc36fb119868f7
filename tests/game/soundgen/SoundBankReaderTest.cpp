// Reading the sound description: defaults, overrides, and every kind of
// mistake reported with its place in the file.
#include <gtest/gtest.h>

#include <string>

#include "app/tools/soundgen/SoundBankReader.h"

namespace soundgen {
namespace {

// Feeds JSON text to the sound bank reader and checks either the values it returns or the message
// it gives. A helper builds a complete valid bank from replaceable pieces, so most error cases
// differ from a valid bank in a single place. The reader's result holds an optional bank and an
// error text; the error tests need the bank to be absent and the text to contain a given fragment.
// The constants here must stay above the table of bad banks, which uses them while it is being
// initialised.
const std::string kLayer = R"({"pitch": 440, "length": 0.1, "envelope": {}})";
// The note fits the two-beat pattern it is put into below. Its degree is a bare number instead of
// a list, a short form the reader turns into a list of one.
const std::string kNote = R"({"beat": 0, "beats": 1, "degrees": 0})";

// A small valid bank; the error cases below each break one thing in it.
std::string Bank(const std::string& effectLayer = kLayer, const std::string& effectExtra = "",
                 const std::string& note = kNote, const std::string& top = "") {
    // The pieces are pasted in as raw text, so the caller supplies the commas: effectExtra follows
    // the closing bracket of the layers and starts with one, while top stands before the effects
    // and ends with one. The layer and note arguments replace the default entry and may not be
    // empty if the bank is to stay valid.
    return R"({ "mastering": {"sampleRate": 22050, "peakDb": -8},)" + top + R"(
      "effects": [ {"name": "pop", "duration": 0.2, "layers": [)" + effectLayer + "]" + effectExtra + R"(} ],
      "music": [ {"name": "tune", "tempo": 120, "beats": 4, "scale": [0, 2, 4, 7, 9],
                  "voices": [ {"name": "bell", "layers": [ {"pitch": [1, 2], "envelope": {"release": 0.3}} ]} ],
                  "tracks": [ {"voice": "bell", "patternBeats": 2, "notes": [)" + note + R"(]} ]} ] })";
}

TEST(SoundBankReaderTest, ReadsValuesDefaultsAndOverrides) {
    // The effect carries its own mastering object with just one key, to show that overrides merge
    // key by key instead of replacing the bank's whole mastering block.
    const SoundBankReadResult read = ReadSoundBank(Bank(
        R"({"wave": "noise", "pitch": [300, 900], "glide": "smooth", "start": 0.05, "length": 0.1,
            "envelope": {"attack": 0.01, "sustain": 0.5}, "tremolo": {"rate": 20, "depth": 0.5}, "gain": 0.7})",
        R"(, "seed": 7, "mastering": {"lowpassHz": 3000})"));
    // Stops the test here on failure, because the lines below read through the optional.
    ASSERT_TRUE(read.bank) << read.error;
    const Effect& pop = read.bank->effects.at(0);
    EXPECT_EQ(pop.seed, 7u);
    EXPECT_EQ(pop.mastering.sampleRate, 22050);  // from the bank's defaults
    EXPECT_EQ(pop.mastering.peakDb, -8.0);
    EXPECT_EQ(pop.mastering.lowpassHz, 3000.0);  // its own override
    const Layer& layer = pop.layers.at(0);
    EXPECT_EQ(layer.wave, Wave::Noise);
    EXPECT_EQ(layer.pitch, (std::vector<double>{300, 900}));
    EXPECT_EQ(layer.glide, Glide::Smooth);
    EXPECT_EQ(layer.envelope.attack, 0.01);
    // Decay isn't in the JSON above, so this is the reader's default.
    EXPECT_EQ(layer.envelope.decay, 0.0);
    EXPECT_EQ(layer.envelope.sustain, 0.5);
    EXPECT_GT(layer.envelope.release, 0.0) << "a release always exists, so no layer ends in a click";
    EXPECT_EQ(layer.tremolo.rate, 20.0);
    EXPECT_EQ(layer.gain, 0.7);

    const Music& tune = read.bank->music.at(0);
    // The tune gives no root, so 60 is the default.
    EXPECT_EQ(tune.root, 60);
    // Neither the bank nor the tune sets this value, so it must equal that of a plain Mastering;
    // the 3000 given to the effect must not carry over to the music.
    EXPECT_EQ(tune.mastering.lowpassHz, Mastering{}.lowpassHz);
    ASSERT_EQ(tune.tracks.size(), 1u);
    // The track names its voice "bell" in the JSON; the reader turns the name into an index into
    // the tune's voices.
    EXPECT_EQ(tune.tracks[0].voice, 0u);
    EXPECT_EQ(tune.tracks[0].notes.at(0).degrees, std::vector<int>{0});
}

// One broken description and what the reader should say about it. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits or underscores.
struct BadBank {
    const char* name;
    std::string json;
    const char* error; // a fragment of the expected message
    // GoogleTest finds this by argument lookup and prints the short name when a case fails,
    // instead of the raw bytes of the struct.
    friend void PrintTo(const BadBank& b, std::ostream* out) { *out << b.name; }
};

class SoundBankReaderErrorTest : public ::testing::TestWithParam<BadBank> {};

// Looks for a fragment rather than the full message, so wording around it can change. Most
// fragments include part of the path, which ties the message to the right place in the file.
TEST_P(SoundBankReaderErrorTest, NamesTheProblemAndWhereItIs) {
    const SoundBankReadResult read = ReadSoundBank(GetParam().json);
    EXPECT_FALSE(read.bank);
    EXPECT_NE(read.error.find(GetParam().error), std::string::npos) << read.error;
}

// Cases about voices, scales or whole tunes spell out their own JSON, as the helper has no slot
// for those parts. Some depend on sums: LayerPastDuration starts at 0.15 and lasts 0.1, ending at
// 0.25 in an effect of 0.2 seconds; NoteAfterPattern starts on beat 2 of a pattern whose beats run
// from 0 up to but not including 2; LoopTooLong has 90 beats at 60 per minute, so 90 seconds. A
// length is required in an effect's layer but is an unknown key in a voice's layer.
const BadBank kBadBanks[] = {
    {"NotJson", "{ effects: ", "not valid JSON"},
    {"UnknownTopKey", Bank(kLayer, "", kNote, R"("efects": [],)"),
     "sounds.efects: unknown key"},
    {"MisspeltLayerKey", Bank(R"({"pitch": 440, "lenght": 0.1, "envelope": {}})"),
     "sounds.effects[0].layers[0].lenght: unknown key"},
    {"MissingLength", Bank(R"({"pitch": 440, "envelope": {}})"), "layers[0].length: is required"},
    {"MissingEnvelope", Bank(R"({"pitch": 440, "length": 0.1})"), "layers[0].envelope: is required"},
    {"ClickingAttack", Bank(R"({"pitch": 440, "length": 0.1, "envelope": {"attack": 0}})"),
     "envelope.attack: must be within"},
    {"ClickingRelease", Bank(R"({"pitch": 440, "length": 0.1, "envelope": {"release": 0}})"),
     "envelope.release: must be within"},
    {"ZeroPitch", Bank(R"({"pitch": [440, 0], "length": 0.1, "envelope": {}})"), "pitch[1]: must be within"},
    {"UnknownWave", Bank(R"({"wave": "saw", "pitch": 440, "length": 0.1, "envelope": {}})"),
     "wave: unknown value 'saw'"},
    {"LayerPastDuration", Bank(R"({"pitch": 440, "start": 0.15, "length": 0.1, "envelope": {}})"),
     "must not pass the effect's duration"},
    {"TooLoud", Bank(kLayer, R"(, "mastering": {"peakDb": -1})"), "mastering.peakDb: must be within"},
    {"TextForNumber", Bank(R"({"pitch": "high", "length": 0.1, "envelope": {}})"), "pitch: must be a number"},
    {"NoteAfterPattern", Bank(kLayer, "", R"({"beat": 2, "beats": 1, "degrees": 0})"), "notes[0].beat: must be"},
    {"FractionalDegree", Bank(kLayer, "", R"({"beat": 0, "beats": 1, "degrees": [0.5]})"), "whole scale degrees"},
    {"VoiceLayerWithLength",
     R"({"music": [{"name": "m", "tempo": 100, "beats": 4, "scale": [0],
        "voices": [{"name": "v", "layers": [{"pitch": 1, "length": 1, "envelope": {}}]}],
        "tracks": [{"voice": "v", "patternBeats": 4, "notes": [{"beat": 0, "beats": 1, "degrees": 0}]}]}]})",
     "layers[0].length: unknown key"},
    {"UnknownVoice",
     R"({"music": [{"name": "m", "tempo": 100, "beats": 4, "scale": [0],
        "voices": [{"name": "v", "layers": [{"pitch": 1, "envelope": {}}]}],
        "tracks": [{"voice": "w", "patternBeats": 4, "notes": [{"beat": 0, "beats": 1, "degrees": 0}]}]}]})",
     "tracks[0].voice: no voice is named 'w'"},
    {"ScaleNotRising",
     R"({"music": [{"name": "m", "tempo": 100, "beats": 4, "scale": [0, 4, 2],
        "voices": [{"name": "v", "layers": [{"pitch": 1, "envelope": {}}]}],
        "tracks": [{"voice": "v", "patternBeats": 4, "notes": [{"beat": 0, "beats": 1, "degrees": 0}]}]}]})",
     "scale: steps must increase"},
    {"LoopTooLong",
     R"({"music": [{"name": "m", "tempo": 60, "beats": 90, "scale": [0],
        "voices": [{"name": "v", "layers": [{"pitch": 1, "envelope": {}}]}],
        "tracks": [{"voice": "v", "patternBeats": 4, "notes": [{"beat": 0, "beats": 1, "degrees": 0}]}]}]})",
     "the loop must not last over 60 seconds"},
    {"BadName", R"({"effects": [{"name": "Pop!", "duration": 0.1, "layers": [{"pitch": 1, "length": 0.1, "envelope": {}}]}]})",
     "name: must be lower-case letters"},
    {"SameNameTwice",
     R"({"effects": [{"name": "pop", "duration": 0.1, "layers": [{"pitch": 1, "length": 0.1, "envelope": {}}]},
                     {"name": "pop", "duration": 0.1, "layers": [{"pitch": 1, "length": 0.1, "envelope": {}}]}]})",
     "effects[1].name: 'pop' is used twice"},
    {"NegativeSeed", Bank(kLayer, R"(, "seed": -1)"), "seed: must be a whole number"},
    {"EmptyLayers", R"({"effects": [{"name": "pop", "duration": 0.1, "layers": []}]})",
     "layers: must be a non-empty list"},
};

// The last argument names each case after its struct, so a failure ends in "/ZeroPitch" rather
// than in an index that shifts when a case is inserted.
INSTANTIATE_TEST_SUITE_P(Cases, SoundBankReaderErrorTest, ::testing::ValuesIn(kBadBanks),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace soundgen
