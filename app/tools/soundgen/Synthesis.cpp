/*
 * Sums layers into one mono float mix at the sound's sample rate. Both renderers allocate the full
 * length up front, then describe each layer in a LayerPlacement and let RenderLayer work it into
 * the shared mix. An effect does this once per layer, music once per layer for each degree of each
 * note played. Both rely on limits the reader has checked, such as a non-empty scale.
 */
#include "app/tools/soundgen/Synthesis.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "app/tools/soundgen/LayerRenderer.h"

namespace soundgen {
namespace {

constexpr int kMidiA4 = 69;
constexpr double kHzA4 = 440.0;

std::size_t SampleAt(double seconds, int sampleRate) {
    return static_cast<std::size_t>(std::llround(seconds * sampleRate));
}

// Each layer (and each note of music) gets its own noise stream.
std::uint64_t MixSeed(std::uint64_t seed, std::uint64_t index) {
    // The + 1 keeps index 0 from leaving the seed unchanged, and the odd factor gives different
    // indices different results.
    return seed ^ ((index + 1) * 0xD1B54A32D192ED03ull);
}

/// Hertz of a scale degree: degrees past the scale's end climb octaves.
double DegreeHz(const Music& music, int octave, int degree) {
    const int size = static_cast<int>(music.scale.size());
    // Divides rounding down, also below 0, where plain division rounds towards 0. Degree -1 in a
    // seven-step scale gives octave -1 and step index 6; -7 gives octave -1 and index 0.
    const int octaves = degree >= 0 ? degree / size : -((-degree + size - 1) / size);
    const int step = music.scale[static_cast<std::size_t>(degree - octaves * size)];
    const int midi = music.root + 12 * (octave + octaves) + step;
    return kHzA4 * std::exp2((midi - kMidiA4) / 12.0);
}

} // namespace

std::vector<float> RenderEffect(const Effect& effect) {
    const int rate = effect.mastering.sampleRate;
    std::vector<float> mix(SampleAt(effect.duration, rate), 0.0f);
    for (std::size_t i = 0; i < effect.layers.size(); ++i) {
        const Layer& layer = effect.layers[i];
        LayerPlacement at;
        at.sampleRate = rate;
        at.length = layer.length;
        at.offset = SampleAt(layer.start, rate);
        at.seed = MixSeed(effect.seed, i);
        RenderLayer(layer, at, mix);
    }
    return mix;
}

std::vector<float> RenderMusic(const Music& music) {
    const int rate = music.mastering.sampleRate;
    const double secondsPerBeat = 60.0 / music.tempo;
    std::vector<float> mix(SampleAt(music.beats * secondsPerBeat, rate), 0.0f);
    std::uint64_t stream = 0;
    for (const Track& track : music.tracks) {
        const Voice& voice = music.voices[track.voice];
        for (double patternStart = 0.0; patternStart < music.beats; patternStart += track.patternBeats) {
            for (const Note& note : track.notes) {
                const double beat = patternStart + note.beat;
                // The last repeat may be cut short: in a 16-beat loop a 6-beat pattern starts at
                // 0, 6 and 12, and its notes from beat 4 on are dropped in the third pass.
                if (beat >= music.beats) continue;
                const double noteStart = beat * secondsPerBeat;
                const double noteSeconds = note.beats * secondsPerBeat;
                for (int degree : note.degrees) {
                    for (const Layer& layer : voice.layers) {
                        LayerPlacement at;
                        at.sampleRate = rate;
                        at.baseHz = DegreeHz(music, track.octave, degree);
                        // The note holds for its beats, then the layer's release rings on.
                        at.length = std::max(noteSeconds - layer.start, 0.0) + layer.envelope.release;
                        at.offset = SampleAt(noteStart + layer.start, rate);
                        at.wrap = true;
                        at.gain = track.gain;
                        // The counter runs on through the whole piece, so adding a note or layer
                        // changes the noise seeds of what is rendered after it.
                        at.seed = MixSeed(music.seed, stream++);
                        RenderLayer(layer, at, mix);
                    }
                }
            }
        }
    }
    return mix;
}

} // namespace soundgen
