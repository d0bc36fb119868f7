// wm_soundgen: synthesises the game's sounds from their description.
//
//   wm_soundgen assets/sounds/sounds.json assets/Resources/Audio [name...]
//
// writes <name>.wav for every sound in the description (or only the named
// ones) into the folder. Run from the repository root to regenerate the
// committed sounds; the output is byte-identical on every run.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/tools/soundgen/SoundBankReader.h"
#include "app/tools/soundgen/SoundGenerator.h"

namespace {

constexpr int kUsageError = 2;

// An empty list means no names were given, which selects every sound.
bool Wanted(const std::string& name, const std::vector<std::string>& only) {
    return only.empty() || std::find(only.begin(), only.end(), name) != only.end();
}

} // namespace

// Exits with 0 when all chosen sounds were written, 2 for too few arguments and 1 for other
// reported failures.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: wm_soundgen SOUNDS.json OUTPUT-FOLDER [NAME...]\n";
        return kUsageError;
    }
    const std::filesystem::path input = argv[1];
    const std::filesystem::path folder = argv[2];
    const std::vector<std::string> only(argv + 3, argv + argc);

    std::ifstream in(input);
    if (!in) {
        std::cerr << "wm_soundgen: cannot read " << input << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    const soundgen::SoundBankReadResult read = soundgen::ReadSoundBank(text.str());
    if (!read.bank) {
        std::cerr << "wm_soundgen: " << input.string() << ": " << read.error << "\n";
        return 1;
    }
    // The outcome is not tested here; without a usable folder WriteSound fails and reports it for
    // the sounds concerned.
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);

    soundgen::SoundBank bank = *read.bank;
    // Names are checked before anything is rendered, so one misspelt name stops the run with no
    // file written.
    for (const std::string& name : only) {
        const bool known = std::any_of(bank.effects.begin(), bank.effects.end(),
                                       [&name](const soundgen::Effect& e) { return e.name == name; }) ||
                           std::any_of(bank.music.begin(), bank.music.end(),
                                       [&name](const soundgen::Music& m) { return m.name == name; });
        if (!known) {
            std::cerr << "wm_soundgen: no sound is named '" << name << "'\n";
            return 1;
        }
    }
    // Filtering the bank first means unwanted sounds are not rendered at all. Noise seeds come
    // from a sound's own description, so they are the same whether it is made alone or with the
    // rest.
    std::erase_if(bank.effects, [&only](const soundgen::Effect& e) { return !Wanted(e.name, only); });
    std::erase_if(bank.music, [&only](const soundgen::Music& m) { return !Wanted(m.name, only); });
    int failures = 0;
    // GenerateAll finishes all rendering before the first file is written. A failed sound is
    // counted and the loop goes on, so the others still get their turn.
    for (const soundgen::GeneratedSound& sound : soundgen::GenerateAll(bank)) {
        std::string error;
        if (soundgen::WriteSound(sound, folder, error)) {
            std::cout << (folder / (sound.name + ".wav")).string() << "\n";
        } else {
            std::cerr << "wm_soundgen: " << error << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
