/*
 * Carries a sound from its description to a WAV file: render the mix, master it, encode it, write
 * it. Effects are mastered as one-shots and music as loops, effects first, in the bank's order. A
 * silent mix travels on as a sound without samples, and WriteSound is where that becomes an error.
 */
#include "app/tools/soundgen/SoundGenerator.h"

#include <fstream>
#include <system_error>

#include "app/tools/soundgen/Synthesis.h"
#include "app/tools/soundgen/WavEncoder.h"

namespace soundgen {

GeneratedSound GenerateEffect(const Effect& effect) {
    const std::vector<float> mix = RenderEffect(effect);
    return {effect.name, effect.mastering.sampleRate, Ending::OneShot,
            MasterSound(mix, effect.mastering, Ending::OneShot)};
}

GeneratedSound GenerateMusic(const Music& music) {
    const std::vector<float> mix = RenderMusic(music);
    return {music.name, music.mastering.sampleRate, Ending::Loop, MasterSound(mix, music.mastering, Ending::Loop)};
}

std::vector<GeneratedSound> GenerateAll(const SoundBank& bank) {
    std::vector<GeneratedSound> sounds;
    for (const Effect& effect : bank.effects) sounds.push_back(GenerateEffect(effect));
    for (const Music& music : bank.music) sounds.push_back(GenerateMusic(music));
    return sounds;
}

std::vector<std::uint8_t> EncodeSound(const GeneratedSound& sound) { return EncodeWav(sound.samples, sound.sampleRate); }

bool WriteSound(const GeneratedSound& sound, const std::filesystem::path& folder, std::string& error) {
    if (sound.samples.empty()) {
        error = sound.name + ": renders silent";
        return false;
    }
    const std::filesystem::path target = folder / (sound.name + ".wav");
    // The temporary sits in the same folder so the rename stays on one file system; the target
    // keeps its old content until the new file is complete.
    const std::filesystem::path temporary = folder / (sound.name + ".wav.tmp");
    const std::vector<std::uint8_t> bytes = EncodeSound(sound);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open or write leaves the stream in a failed state, so this one test covers
        // both.
        if (!out.flush()) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    // The block above has closed the file, which Windows needs before a rename.
    std::error_code failure;
    std::filesystem::rename(temporary, target, failure);
    if (failure) {
        std::filesystem::remove(temporary, failure);
        error = "cannot replace " + target.string();
        return false;
    }
    return true;
}

} // namespace soundgen
