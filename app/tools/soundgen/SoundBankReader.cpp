/*
 * Parses JSON text and turns it into a SoundBank in one walk down the document, checking as it
 * copies. Node wraps one JSON object with its path and offers typed getters; the Read functions
 * build the records from them, starting at ReadBank. The first broken rule throws BankError, which
 * unwinds to ReadSoundBank and becomes the result's error, so no partly filled bank gets out.
 * Order matters in places: the sample rate is read before the low-pass it bounds, the file's
 * mastering before the sounds that inherit it, and a piece's voices before the tracks that name
 * them.
 */
#include "app/tools/soundgen/SoundBankReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <set>
#include <stdexcept>

namespace soundgen {
namespace {

using Json = nlohmann::json;

// The smallest attack and release are also the values used when the file leaves them out.
constexpr double kMinAttack = 0.001;
constexpr double kMinRelease = 0.005;
constexpr double kMaxEffectSeconds = 10.0;
constexpr double kMaxLoopSeconds = 60.0;
constexpr double kMaxHz = 20000.0;
constexpr double kMaxVoiceRatio = 16.0;
constexpr int kMaxDegree = 48;
constexpr double kMaxModulationHz = 40.0;

// Thrown inside the reader only; ReadSoundBank turns it into the result's error.
struct BankError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A JSON object being read, with its place in the file for messages.
class Node {
public:
    // Both members are set before the check because Fail builds its message from path_. Object and
    // Objects construct through here, so a wrong type is reported at its own place.
    Node(const Json& value, std::string path) : value_(value), path_(std::move(path)) {
        if (!value_.is_object()) Fail("must be an object");
    }

    // The one-argument form blames this object, the static one a given path. Neither returns, so
    // the code after a check can rely on it.
    [[noreturn]] void Fail(const std::string& what) const { throw BankError(path_ + ": " + what); }
    [[noreturn]] static void Fail(const std::string& path, const std::string& what) {
        throw BankError(path + ": " + what);
    }

    /// Refuses keys outside `known`, so a misspelt setting is not silently ignored.
    void AllowOnly(std::initializer_list<const char*> known) const {
        for (const auto& item : value_.items()) {
            const std::string& key = item.key();
            if (std::none_of(known.begin(), known.end(), [&key](const char* k) { return key == k; })) {
                Fail(Path(key), "unknown key");
            }
        }
    }

    bool Has(const char* key) const { return value_.contains(key); }
    std::string Path(const std::string& key) const { return path_ + "." + key; }
    const std::string& path() const { return path_; }

    const Json& Required(const char* key) const {
        if (!Has(key)) Fail(Path(key), "is required");
        return value_.at(key);
    }

    Node Object(const char* key) const { return Node(Required(key), Path(key)); }

    // The range applies to values from the file; an absent key gives the fallback as it is.
    double Number(const char* key, double fallback, double min, double max) const {
        if (!Has(key)) return fallback;
        return CheckedNumber(value_.at(key), Path(key), min, max);
    }
    double RequiredNumber(const char* key, double min, double max) const {
        return CheckedNumber(Required(key), Path(key), min, max);
    }
    // Judges the value, not how it is written: 44100.0 passes and 2.5 fails. The range check comes
    // first, so the cast cannot overflow.
    int Integer(const char* key, int fallback, int min, int max) const {
        const double n = Number(key, fallback, min, max);
        if (n != std::floor(n)) Fail(Path(key), "must be a whole number");
        return static_cast<int>(n);
    }
    // Read as an integer rather than through Number, since a double holds whole numbers exactly
    // only up to 2^53. Negative numbers and anything written with a fraction, even 7.0, are
    // refused.
    std::uint64_t Seed() const {
        if (!Has("seed")) return 0;
        const Json& seed = value_.at("seed");
        if (!seed.is_number_unsigned()) Fail(Path("seed"), "must be a whole number >= 0");
        return seed.get<std::uint64_t>();
    }
    std::string Text(const char* key) const {
        const Json& text = Required(key);
        if (!text.is_string()) Fail(Path(key), "must be a string");
        return text.get<std::string>();
    }
    /// A number or a non-empty list of numbers.
    std::vector<double> Numbers(const char* key, double min, double max) const {
        const Json& value = Required(key);
        // A lone number becomes a list of one, so 440 and [440] mean the same to callers.
        if (!value.is_array()) return {CheckedNumber(value, Path(key), min, max)};
        if (value.empty()) Fail(Path(key), "must not be empty");
        std::vector<double> out;
        for (std::size_t i = 0; i < value.size(); ++i) {
            out.push_back(CheckedNumber(value[i], Path(key) + "[" + std::to_string(i) + "]", min, max));
        }
        return out;
    }
    /// A non-empty array of objects.
    std::vector<Node> Objects(const char* key) const {
        const Json& value = Required(key);
        if (!value.is_array() || value.empty()) Fail(Path(key), "must be a non-empty list");
        std::vector<Node> out;
        for (std::size_t i = 0; i < value.size(); ++i) {
            out.emplace_back(value[i], Path(key) + "[" + std::to_string(i) + "]");
        }
        return out;
    }
    template <class E> E Choice(const char* key, E fallback, const std::map<std::string, E>& choices) const {
        if (!Has(key)) return fallback;
        const std::string name = Text(key);
        const auto found = choices.find(name);
        if (found == choices.end()) Fail(Path(key), "unknown value '" + name + "'");
        return found->second;
    }

private:
    static double CheckedNumber(const Json& value, const std::string& path, double min, double max) {
        if (!value.is_number()) Fail(path, "must be a number");
        const double n = value.get<double>();
        // Written as a negated test so that a NaN, which fails both comparisons, would be refused
        // too.
        if (!(n >= min && n <= max)) {
            Fail(path, "must be within " + Json(min).dump() + ".." + Json(max).dump());
        }
        return n;
    }

    // Refers to the caller's JSON without owning it. The root value in ReadSoundBank outlives the
    // nodes made from it; a Node built on a temporary would dangle.
    const Json& value_;
    std::string path_;
};

// The name becomes a file name in WriteSound, so path separators, dots and spaces must not get in.
// With lower case only, two names cannot differ just in case and meet in one file where the file
// system ignores it.
std::string CheckedName(const Node& node) {
    const std::string name = node.Text("name");
    const bool valid = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!valid) node.Fail(node.Path("name"), "must be lower-case letters, digits and '_'");
    return name;
}

// Settings left out come from `defaults` one by one. The sample rate must be read first because
// half of it is the low-pass limit: 44100 allows up to 22050 Hz.
Mastering ReadMastering(const Node& node, const Mastering& defaults) {
    node.AllowOnly({"sampleRate", "peakDb", "lowpassHz"});
    Mastering m;
    m.sampleRate = node.Integer("sampleRate", defaults.sampleRate, 8000, 96000);
    m.peakDb = node.Number("peakDb", defaults.peakDb, -40.0, -6.0);
    m.lowpassHz = node.Number("lowpassHz", defaults.lowpassHz, 200.0, m.sampleRate / 2.0);
    return m;
}

Mastering MasteringOf(const Node& sound, const Mastering& defaults) {
    return sound.Has("mastering") ? ReadMastering(sound.Object("mastering"), defaults) : defaults;
}

// Without the key both rate and depth are 0, which means no wobble. The caller sets maxDepth
// because the unit differs: 12 semitones for vibrato, a fraction up to 1 for tremolo.
Modulation ReadModulation(const Node& layer, const char* key, double maxDepth) {
    if (!layer.Has(key)) return {};
    const Node node = layer.Object(key);
    node.AllowOnly({"rate", "depth"});
    return {node.Number("rate", 0.0, 0.0, kMaxModulationHz), node.Number("depth", 0.0, 0.0, maxDepth)};
}

// The envelope object must be present, yet it may be empty: {} gives the shortest attack and
// release at full sustain.
Envelope ReadEnvelope(const Node& layer) {
    const Node node = layer.Object("envelope");
    node.AllowOnly({"attack", "decay", "sustain", "release"});
    Envelope e;
    e.attack = node.Number("attack", kMinAttack, kMinAttack, 10.0);
    e.decay = node.Number("decay", 0.0, 0.0, 10.0);
    e.sustain = node.Number("sustain", 1.0, 0.0, 1.0);
    e.release = node.Number("release", kMinRelease, kMinRelease, 10.0);
    return e;
}

enum class LayerUse { Effect, Voice };

// A voice layer may not carry a length; it stays 0 here and RenderMusic works the length out from
// the note.
Layer ReadLayer(const Node& node, LayerUse use) {
    if (use == LayerUse::Effect) {
        node.AllowOnly({"wave", "pitch", "glide", "start", "length", "envelope", "vibrato", "tremolo", "lowpassHz",
                        "gain"});
    } else {
        node.AllowOnly({"wave", "pitch", "glide", "start", "envelope", "vibrato", "tremolo", "lowpassHz", "gain"});
    }
    Layer layer;
    layer.wave = node.Choice<Wave>("wave", Wave::Sine,
                                   {{"sine", Wave::Sine},
                                    {"triangle", Wave::Triangle},
                                    {"softSquare", Wave::SoftSquare},
                                    {"noise", Wave::Noise}});
    // Pitches must be above 0: exponential glides divide by them.
    layer.pitch = node.Numbers("pitch", 1e-3, use == LayerUse::Effect ? kMaxHz : kMaxVoiceRatio);
    layer.glide = node.Choice<Glide>(
        "glide", Glide::Exponential,
        {{"linear", Glide::Linear}, {"exponential", Glide::Exponential}, {"smooth", Glide::Smooth}});
    layer.start = node.Number("start", 0.0, 0.0, kMaxEffectSeconds);
    if (use == LayerUse::Effect) layer.length = node.RequiredNumber("length", 0.01, kMaxEffectSeconds);
    layer.envelope = ReadEnvelope(node);
    layer.vibrato = ReadModulation(node, "vibrato", 12.0);
    layer.tremolo = ReadModulation(node, "tremolo", 1.0);
    layer.lowpassHz = node.Number("lowpassHz", 0.0, 0.0, kMaxHz);
    layer.gain = node.Number("gain", 1.0, 0.0, 10.0);
    return layer;
}

Effect ReadEffect(const Node& node, const Mastering& defaults) {
    node.AllowOnly({"name", "duration", "seed", "mastering", "layers"});
    Effect effect;
    effect.name = CheckedName(node);
    effect.duration = node.RequiredNumber("duration", 0.01, kMaxEffectSeconds);
    effect.seed = node.Seed();
    effect.mastering = MasteringOf(node, defaults);
    for (const Node& layerNode : node.Objects("layers")) {
        Layer layer = ReadLayer(layerNode, LayerUse::Effect);
        // The tiny allowance absorbs rounding: 0.1 + 0.2 comes out slightly above 0.3 in doubles
        // and must still fit a 0.3 second effect.
        if (layer.start + layer.length > effect.duration + 1e-9) {
            layerNode.Fail("start + length must not pass the effect's duration");
        }
        effect.layers.push_back(std::move(layer));
    }
    return effect;
}

// The result is non-empty and strictly increasing, so a scale has at most twelve steps. DegreeHz
// divides by its size and relies on there being at least one.
std::vector<int> ReadScale(const Node& music) {
    std::vector<int> scale;
    for (double step : music.Numbers("scale", 0.0, 11.0)) {
        if (step != std::floor(step)) music.Fail(music.Path("scale"), "steps must be whole semitones");
        if (!scale.empty() && step <= scale.back()) music.Fail(music.Path("scale"), "steps must increase");
        scale.push_back(static_cast<int>(step));
    }
    return scale;
}

Note ReadNote(const Node& node, double patternBeats) {
    node.AllowOnly({"beat", "beats", "degrees"});
    Note note;
    note.beat = node.RequiredNumber("beat", 0.0, patternBeats);
    // RequiredNumber accepts its upper bound, so a beat exactly on the pattern's end needs this
    // extra test; it would fall on the start of the next repeat.
    if (note.beat >= patternBeats) node.Fail(node.Path("beat"), "must be before the pattern's end");
    note.beats = node.RequiredNumber("beats", 1.0 / 64.0, 256.0);
    for (double degree : node.Numbers("degrees", -kMaxDegree, kMaxDegree)) {
        if (degree != std::floor(degree)) node.Fail(node.Path("degrees"), "must be whole scale degrees");
        note.degrees.push_back(static_cast<int>(degree));
    }
    return note;
}

Track ReadTrack(const Node& node, const std::vector<Voice>& voices, double loopBeats) {
    node.AllowOnly({"voice", "octave", "gain", "patternBeats", "notes"});
    Track track;
    const std::string voice = node.Text("voice");
    const auto found = std::find_if(voices.begin(), voices.end(), [&voice](const Voice& v) { return v.name == voice; });
    if (found == voices.end()) node.Fail(node.Path("voice"), "no voice is named '" + voice + "'");
    // The position in `voices` is stored, so that list must keep its order in the finished Music.
    track.voice = static_cast<std::size_t>(found - voices.begin());
    track.octave = node.Integer("octave", 0, -4, 4);
    track.gain = node.Number("gain", 1.0, 0.0, 10.0);
    // The lower bound keeps RenderMusic's repeat loop moving; a step of 0 would never end it.
    track.patternBeats = node.RequiredNumber("patternBeats", 1.0 / 64.0, loopBeats);
    for (const Node& noteNode : node.Objects("notes")) track.notes.push_back(ReadNote(noteNode, track.patternBeats));
    return track;
}

Music ReadMusic(const Node& node, const Mastering& defaults) {
    node.AllowOnly({"name", "tempo", "beats", "root", "scale", "seed", "mastering", "voices", "tracks"});
    Music music;
    music.name = CheckedName(node);
    music.mastering = MasteringOf(node, defaults);
    music.seed = node.Seed();
    music.tempo = node.RequiredNumber("tempo", 20.0, 300.0);
    music.beats = node.RequiredNumber("beats", 1.0, 512.0);
    // Tempo and beats can each be in range and still make too long a loop: 512 beats at 300 per
    // minute last 102.4 seconds.
    if (music.beats * 60.0 / music.tempo > kMaxLoopSeconds) node.Fail("the loop must not last over 60 seconds");
    music.root = node.Integer("root", 60, 24, 96);
    music.scale = ReadScale(node);
    std::set<std::string> voiceNames;
    for (const Node& voiceNode : node.Objects("voices")) {
        voiceNode.AllowOnly({"name", "layers"});
        Voice voice;
        voice.name = voiceNode.Text("name");
        // ReadTrack takes the first voice with a matching name, so a second one could not be
        // reached.
        if (!voiceNames.insert(voice.name).second) voiceNode.Fail(voiceNode.Path("name"), "is used twice");
        for (const Node& layerNode : voiceNode.Objects("layers")) {
            voice.layers.push_back(ReadLayer(layerNode, LayerUse::Voice));
        }
        music.voices.push_back(std::move(voice));
    }
    for (const Node& trackNode : node.Objects("tracks")) {
        music.tracks.push_back(ReadTrack(trackNode, music.voices, music.beats));
    }
    return music;
}

SoundBank ReadBank(const Json& root) {
    const Node node(root, "sounds");
    node.AllowOnly({"mastering", "effects", "music"});
    const Mastering defaults = node.Has("mastering") ? ReadMastering(node.Object("mastering"), Mastering{}) : Mastering{};
    SoundBank bank;
    std::set<std::string> names;
    // Effects and music share one set of names because both are written as the name plus .wav to
    // the same folder.
    auto claim = [&names](const Node& sound, const std::string& name) {
        if (!names.insert(name).second) sound.Fail(sound.Path("name"), "'" + name + "' is used twice");
    };
    if (node.Has("effects")) {
        for (const Node& effectNode : node.Objects("effects")) {
            bank.effects.push_back(ReadEffect(effectNode, defaults));
            claim(effectNode, bank.effects.back().name);
        }
    }
    if (node.Has("music")) {
        for (const Node& musicNode : node.Objects("music")) {
            bank.music.push_back(ReadMusic(musicNode, defaults));
            claim(musicNode, bank.music.back().name);
        }
    }
    return bank;
}

} // namespace

SoundBankReadResult ReadSoundBank(std::string_view json) {
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded()) return {std::nullopt, "not valid JSON"};
    // Only BankError is turned into a result; other exceptions pass through to the caller. The
    // bank holds copies, so it does not depend on `root` after the return.
    try {
        return {ReadBank(root), {}};
    } catch (const BankError& e) {
        return {std::nullopt, e.what()};
    }
}

} // namespace soundgen
