#pragma once
// ReadSoundBank: parses and checks the sound description (JSON) into a
// SoundBank. Every limit documented in SoundBank.h is checked here, as are
// unknown keys (a misspelt setting is an error, not a silent default), so
// the renderers can trust what they get.
//
// Layout (all keys optional unless marked required; see sounds.json):
//   { "mastering": { "sampleRate", "peakDb", "lowpassHz" },      defaults for all
//     "effects": [ { "name"*, "duration"*, "seed", "mastering", "layers"*: [layer] } ],
//     "music":   [ { "name"*, "tempo"*, "beats"*, "root", "scale"*, "seed", "mastering",
//                    "voices"*: [ { "name"*, "layers"*: [layer] } ],
//                    "tracks"*: [ { "voice"* (a voice name), "octave", "gain",
//                                   "patternBeats"*, "notes"*: [ { "beat"*, "beats"*,
//                                   "degrees"* (one number or a list) } ] } ] } ] }
//   layer: { "wave" (sine|triangle|softSquare|noise), "pitch"* (a number or a
//            list), "glide" (linear|exponential|smooth), "start", "length"
//            (required in effects, absent in voices), "envelope": { "attack",
//            "decay", "sustain", "release" }, "vibrato" / "tremolo": { "rate",
//            "depth" }, "lowpassHz", "gain" }
#include <optional>
#include <string>
#include <string_view>

#include "app/tools/soundgen/SoundBank.h"

namespace soundgen {

struct SoundBankReadResult {
    std::optional<SoundBank> bank;
    /// When `bank` is empty: what is wrong and where ("effects[2].layers[0].gain: ...").
    std::string error;
};

SoundBankReadResult ReadSoundBank(std::string_view json);

} // namespace soundgen
