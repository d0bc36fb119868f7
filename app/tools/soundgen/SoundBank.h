#pragma once
// SoundBank: the parameters of every sound the generator makes, as read from
// the data file (assets/sounds/sounds.json) by ReadSoundBank. Plain records;
// the reader has checked every limit noted here, so renderers trust them.
//
// An effect is a sum of layers (one oscillator each) rendered once. A music
// piece is a loop: tracks play scale degrees through voices (layer sets
// pitched relative to each note), and everything that rings past the loop's
// end sounds again from its start.
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

enum class Wave { Sine, Triangle, SoftSquare, Noise };

/// How the pitch moves between two breakpoints: straight in hertz, straight
/// in pitch (equal steps per octave), or in pitch with an eased start and end.
enum class Glide { Linear, Exponential, Smooth };

/// Seconds: attack >= 0.001 and release >= 0.005, so no layer starts or
/// ends with a jump (a click); decay >= 0. Sustain level 0..1.
struct Envelope {
    double attack = 0.0;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.0;
};

/// A periodic wobble. rate in hertz (0..40). Vibrato depth is in
/// semitones (0..12); tremolo depth is the fraction of loudness taken away
/// at the trough (0..1).
struct Modulation {
    double rate = 0.0;
    double depth = 0.0;
};

struct Layer {
    Wave wave = Wave::Sine;
    /// Pitch breakpoints spread evenly over the layer (at least one): hertz in
    /// an effect, multiples of the note's frequency in a music voice. For
    /// noise, the centre of the band the noise is filtered to.
    std::vector<double> pitch;
    Glide glide = Glide::Exponential;
    double start = 0.0;   ///< seconds after the sound (or note) begins
    double length = 0.0;  ///< seconds; effects only (voices last the note plus its release)
    Envelope envelope;
    Modulation vibrato;
    Modulation tremolo;
    double lowpassHz = 0.0;  ///< one-pole low-pass on this layer; 0 = none
    double gain = 1.0;       ///< linear, >= 0; only the ratios between layers matter
};

/// Output settings shared by effects and music.
struct Mastering {
    int sampleRate = 44100;   ///< hertz, 8000..96000
    double peakDb = -7.0;     ///< normalised peak, dBFS, <= -6
    double lowpassHz = 7000;  ///< gentle final one-pole low-pass, hertz
};

struct Effect {
    std::string name;  ///< file name without extension: letters, digits, '_'
    double duration = 0.0;  ///< seconds, 0..10
    Mastering mastering;
    std::uint64_t seed = 0;  ///< noise seed
    std::vector<Layer> layers;
};

struct Voice {
    std::string name;
    std::vector<Layer> layers;
};

/// One note (or chord) of a track's pattern, in beats from the pattern start.
struct Note {
    double beat = 0.0;
    double beats = 0.0;
    std::vector<int> degrees;  ///< scale degrees; 0 is the root, one octave = scale size
};

struct Track {
    std::size_t voice = 0;  ///< index into Music::voices
    int octave = 0;         ///< added to the piece's root octave
    double gain = 1.0;
    double patternBeats = 0.0;  ///< the pattern repeats to fill the loop
    std::vector<Note> notes;
};

struct Music {
    std::string name;
    Mastering mastering;
    std::uint64_t seed = 0;
    double tempo = 0.0;  ///< beats per minute
    double beats = 0.0;  ///< loop length in beats
    int root = 60;       ///< MIDI note number of degree 0 (60 = middle C)
    std::vector<int> scale;  ///< semitones above the root, increasing, within 0..11
    std::vector<Voice> voices;
    std::vector<Track> tracks;
};

struct SoundBank {
    std::vector<Effect> effects;
    std::vector<Music> music;
};

} // namespace soundgen
