// The sounds committed under assets/Resources/Audio: made by the generator
// from assets/sounds/sounds.json (byte for byte), complete, and gentle
// enough for the game (level limits, no clicks at the edges or the seam).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "app/tools/soundgen/SoundBankReader.h"
#include "app/tools/soundgen/SoundGenerator.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"

namespace soundgen {
namespace {

// Compares the sounds on disk with what the generator makes from the JSON description, then
// decodes each file with the engine's own loader and measures it. The description is parsed once,
// on first use, and the tests share that one bank. Two checks work from the bank towards the
// folder and from the folder back, so a missing, stale or surplus file fails. The last test splits
// the files by whether their name belongs to a piece of music, since loops and effects have
// different limits on length and edges.
const std::filesystem::path kAssets = WM_ASSETS_DIR;
const std::filesystem::path kAudio = kAssets / "Resources/Audio";
constexpr double kFullScale = 32768.0;
constexpr std::uintmax_t kMaxTotalBytes = 3 * 1024 * 1024;

// Binary mode keeps the bytes as they are on disk, which the byte comparison needs. A file that
// can't be opened gives an empty string rather than an error, so callers check for empty.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ADD_FAILURE records the problem without stopping, so a bad description fails the test that asks
// for the bank first, and that test and later ones go on with an empty bank.
const SoundBank& Bank() {
    static const SoundBank bank = [] {
        const SoundBankReadResult read = ReadSoundBank(ReadText(kAssets / "sounds/sounds.json"));
        if (!read.bank) ADD_FAILURE() << "sounds.json: " << read.error;
        return read.bank.value_or(SoundBank{});
    }();
    return bank;
}

std::set<std::string> LoopNames() {
    std::set<std::string> names;
    for (const Music& music : Bank().music) names.insert(music.name);
    return names;
}

// A level of 0 is raised to 1, because the logarithm of zero is minus infinity; silence then reads
// about -90.3. A level of 16384 is half of full scale and reads about -6.
double Dbfs(int level) { return 20.0 * std::log10(std::max(level, 1) / kFullScale); }

// Widening to int lets -32768 count as 32768, which 16 bits can't hold. An empty span gives 0.
int Peak(std::span<const std::int16_t> s) {
    int peak = 0;
    for (std::int16_t x : s) peak = std::max(peak, std::abs(static_cast<int>(x)));
    return peak;
}

TEST(CommittedSoundsTest, EveryDescribedSoundRegeneratesToTheCommittedBytes) {
    const std::vector<GeneratedSound> sounds = GenerateAll(Bank());
    ASSERT_FALSE(sounds.empty());
    for (const GeneratedSound& sound : sounds) {
        SCOPED_TRACE(sound.name);
        const std::vector<std::uint8_t> bytes = EncodeSound(sound);
        const std::string committed = ReadText(kAudio / (sound.name + ".wav"));
        // A missing file ends the whole test here, while a stale one below is only noted, so one
        // run lists the stale files up to the first missing one.
        ASSERT_FALSE(committed.empty()) << "not committed; run wm_soundgen assets/sounds/sounds.json assets/Resources/Audio";
        // The form with both end iterators also fails when the lengths differ. The cast matters
        // where char is signed: a byte of 240 would read as -16 there and never match.
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), committed.begin(), committed.end(),
                               [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }))
            << "stale; run wm_soundgen assets/sounds/sounds.json assets/Resources/Audio";
    }
}

TEST(CommittedSoundsTest, TheGameFindsEverySoundItNeedsAndNothingStale) {
    std::set<std::string> committed;
    std::uintmax_t totalBytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kAudio)) {
        committed.insert(entry.path().stem().string());
        totalBytes += entry.file_size();
        EXPECT_EQ(entry.path().extension(), ".wav") << entry.path();
    }
    std::set<std::string> described = LoopNames();
    for (const Effect& effect : Bank().effects) described.insert(effect.name);
    // Equality works both ways: a described sound with no file fails, and so does a file left
    // behind after its description was removed.
    EXPECT_EQ(committed, described);
    EXPECT_LT(totalBytes, kMaxTotalBytes);

    // This list is kept apart from the description, so a sound dropped from both the JSON and the
    // folder is still noticed; the comparison above would pass.
    for (const char* needed : {"pop", "click", "tap", "splash", "whoosh", "brush", "chirp", "moo", "quack", "purr",
                               "chime_day", "chime_night", "placed", "delete", "music_edit", "music_play"}) {
        EXPECT_TRUE(committed.contains(needed)) << needed;
    }
}

TEST(CommittedSoundsTest, EverySoundIsGentleAndClickFree) {
    engine::Log::setStderrEnabled(false);
    const std::set<std::string> loops = LoopNames();
    for (const auto& entry : std::filesystem::directory_iterator(kAudio)) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        const auto clip = engine::SoundClip::Load(entry.path());
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_TRUE(clip->frequency() == 22050 || clip->frequency() == 44100);
        const std::span<const std::int16_t> s = clip->samples();
        const int peak = Peak(s);
        // With the limit below, this keeps the peak between 2068 and 23197 out of 32768.
        EXPECT_LE(Dbfs(peak), -3.0) << "too loud";
        EXPECT_GE(Dbfs(peak), -24.0) << "too quiet to hear beside the others";

        int maxStep = 0;
        // Neighbours are subtracted as ints, so even a jump from -32768 to 32767 doesn't overflow.
        for (std::size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
        if (loops.contains(name)) {
            EXPECT_GE(clip->length(), 8.0f);
            EXPECT_LE(clip->length(), 16.0f);
            // When a loop repeats, its first sample follows its last, so that step is held to the
            // largest one already heard inside the loop. If the largest inner step is 900, the
            // seam may jump by 900 at most.
            EXPECT_LE(std::abs(s.front() - s.back()), maxStep) << "a jump at the loop's seam";
        } else {
            EXPECT_LE(clip->length(), 2.0f) << "effects are short";
            EXPECT_LE(std::abs(s.front()), 64);
            EXPECT_LE(std::abs(s.back()), 64);
            // Within the first half millisecond and the last two, the sound is
            // still (or again) near silence: it fades rather than jumps.
            const auto head = static_cast<std::size_t>(clip->frequency() / 2000);
            // The divisions are whole: at 22050 Hz the head is 11 samples and the tail 44, at
            // 44100 Hz 22 and 88. The clip must be at least that long, as first and last don't
            // shorten themselves to fit.
            const auto tail = static_cast<std::size_t>(clip->frequency() / 500);
            EXPECT_LE(Peak(s.first(head)), peak / 10) << "starts with a click";
            EXPECT_LE(Peak(s.last(tail)), peak / 10) << "ends with a click";
        }
    }
}

} // namespace
} // namespace soundgen
