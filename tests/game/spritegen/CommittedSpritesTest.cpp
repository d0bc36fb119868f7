// The sprites committed under assets/Resources/Sprites: made by the generator
// from assets/sprites/sprites.json (byte for byte), complete, nothing stale,
// small, and fit for the game: transparent around, visible in the middle,
// and greys only where the game tints them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "app/tools/spritegen/SpriteBookReader.h"
#include "app/tools/spritegen/SpriteGenerator.h"
#include "engine/platform/Png.h"

namespace spritegen {
namespace {

// WM_ASSETS_DIR is a macro the build has to define as the path of the assets folder. kSprites is
// built from kAssets, so it must stay below it: namespace-scope objects in one file are
// initialised from top to bottom.
const std::filesystem::path kAssets = WM_ASSETS_DIR;
const std::filesystem::path kSprites = kAssets / "Resources/Sprites";
// 512,000 bytes, and the total must stay below that, not equal it. Files under ui/models/ are
// skipped before the sum, so they don't use up this budget.
constexpr std::uintmax_t kMaxTotalBytes = 500 * 1024;
const char* const kRegenerate = "run wm_spritegen assets/sprites/sprites.json assets/Resources/Sprites";

// A file that can't be opened gives an empty vector, just like an empty file, so callers must
// check for emptiness themselves. Binary mode matters because the bytes are compared exactly and
// newline translation would change them.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Read and parsed once, on first use, then shared by the tests below, which may keep pointers into
// it. A parse error is reported in whichever test calls first; later callers get the same empty
// book without the message.
const SpriteBook& Book() {
    static const SpriteBook book = [] {
        const std::vector<std::uint8_t> text = ReadBytes(kAssets / "sprites/sprites.json");
        const SpriteBookReadResult read = ReadSpriteBook(std::string(text.begin(), text.end()));
        // ADD_FAILURE rather than an ASSERT, because gtest's fatal assertions return without a
        // value and this lambda has to return a book.
        if (!read.book) ADD_FAILURE() << "sprites.json: " << read.error;
        return read.book.value_or(SpriteBook{});
    }();
    return book;
}

// What the game loads: per set, its size, whether the game tints it, and its pictures.
struct NeededSet {
    const char* name;
    int size;
    bool tintable;
    std::vector<std::string> pictures;
};

// Names counted from zero: Numbered(3) gives "0", "1", "2".
std::vector<std::string> Numbered(int count) {
    std::vector<std::string> names;
    for (int n = 0; n < count; ++n) names.push_back(std::to_string(n));
    return names;
}

// Picture lists are compared as vectors, so their order here must match the book's. The order of
// the sets doesn't matter, since they are looked up by name.
const std::vector<NeededSet>& Needed() {
    static const std::vector<NeededSet> needed = {
        {"grass", 64, true, Numbered(3)},     {"sand", 64, true, Numbered(3)},
        {"darkgrass", 64, true, Numbered(3)}, {"flowers", 64, false, Numbered(4)},
        {"dirt", 64, true, Numbered(3)},      {"snow", 64, true, Numbered(3)},
        {"rock", 64, true, Numbered(3)},      {"water", 64, true, Numbered(3)},
        {"leaves", 64, false, Numbered(3)},   {"ui/paint", 128, true, Numbered(9)},
        {"ui/icon", 128, true,
         {"brush", "edit", "play", "sun", "moon", "turn_left", "turn_right", "zoom_in", "zoom_out", "home", "trash",
          "plus", "album", "camera", "arrow_left", "arrow_right", "arrow_up", "arrow_down", "undo", "redo", "close", "star", "heart", "apps",
          "mail", "clock"}},
    };
    return needed;
}

TEST(CommittedSpritesTest, EveryDescribedSpriteRegeneratesToTheCommittedBytes) {
    const std::vector<GeneratedSprite> sprites = GenerateAll(Book());
    ASSERT_FALSE(sprites.empty());
    for (const GeneratedSprite& sprite : sprites) {
        SCOPED_TRACE(sprite.file);
        const std::vector<std::uint8_t> committed = ReadBytes(kSprites / sprite.file);
        ASSERT_FALSE(committed.empty()) << "not committed; " << kRegenerate;
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole byte vectors. The
        // loop goes on after a stale file, while a missing one ends the test at the ASSERT above.
        EXPECT_TRUE(EncodeSprite(sprite) == committed) << "stale; " << kRegenerate;
    }
}

TEST(CommittedSpritesTest, TheGameFindsEverySpriteItNeedsAndNothingStale) {
    std::set<std::string> committed;
    std::uintmax_t totalBytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSprites)) {
        // generic_string gives forward slashes on any platform, which the "ui/models/" prefix test
        // and the comparison with the described names rely on.
        const std::string file = entry.path().lexically_relative(kSprites).generic_string();
        // The model generator's build-menu icons (tests/game/modelgen).
        if (!entry.is_regular_file() || file.starts_with("ui/models/")) continue;
        committed.insert(file);
        totalBytes += entry.file_size();
    }
    std::set<std::string> described;
    for (const SpriteSet& set : Book().sets) {
        for (const Picture& picture : set.pictures) described.insert(FileOf(set, picture));
    }
    // Equality checks both directions: a name just in `committed` is stale, one just in
    // `described` is missing.
    EXPECT_EQ(committed, described) << kRegenerate << " --prune";
    EXPECT_LT(totalBytes, kMaxTotalBytes);

    std::map<std::string, const SpriteSet*> sets;
    for (const SpriteSet& set : Book().sets) sets[set.name] = &set;
    for (const NeededSet& need : Needed()) {
        SCOPED_TRACE(need.name);
        // Must come before the lookup below: operator[] on a missing name would insert a null
        // pointer, which is then dereferenced.
        ASSERT_TRUE(sets.contains(need.name));
        const SpriteSet& set = *sets[need.name];
        EXPECT_EQ(set.size, need.size);
        EXPECT_EQ(set.tintable, need.tintable) << "the game's tint depends on it; see assets/sprites/README.md";
        std::vector<std::string> pictures;
        for (const Picture& picture : set.pictures) pictures.push_back(picture.name);
        EXPECT_EQ(pictures, need.pictures);
    }
}

bool OnBorder(int x, int y, int size) { return x == 0 || y == 0 || x == size - 1 || y == size - 1; }
// The central half in both directions: for size 64, x and y from 16 to 47; for 128, from 32 to 95.
bool InMiddle(int x, int y, int size) {
    return x >= size / 4 && x < size * 3 / 4 && y >= size / 4 && y < size * 3 / 4;
}

TEST(CommittedSpritesTest, EverySpriteIsClearAroundVisibleInTheMiddleAndTintedOnlyWhereMeant) {
    for (const SpriteSet& set : Book().sets) {
        for (const Picture& picture : set.pictures) {
            const std::string file = FileOf(set, picture);
            SCOPED_TRACE(file);
            std::string reason;
            const std::optional<engine::PngImage> image = engine::Png::Decode(ReadBytes(kSprites / file), &reason);
            ASSERT_TRUE(image) << reason;
            // Fatal, because the loops below index the pixels by set.size and would run past the
            // end of a smaller image.
            ASSERT_EQ(image->width, set.size);
            ASSERT_EQ(image->height, set.size);
            int borderAlpha = 0, middleAlpha = 0, colourfulness = 0, greyMismatches = 0;
            for (int y = 0; y < set.size; ++y) {
                for (int x = 0; x < set.size; ++x) {
                    // Four bytes per pixel, RGBA: in a 64-pixel image (1, 1) starts at (64 + 1) *
                    // 4 = 260. Row direction doesn't matter, as the border and middle regions are
                    // symmetric top to bottom.
                    const std::uint8_t* p = &image->pixels[(static_cast<std::size_t>(y) * set.size + x) * 4];
                    if (OnBorder(x, y, set.size)) borderAlpha = std::max<int>(borderAlpha, p[3]);
                    if (InMiddle(x, y, set.size)) middleAlpha = std::max<int>(middleAlpha, p[3]);
                    // Counts fully transparent pixels too, since their stored colour can bleed in
                    // when the texture is filtered. The colour spread below skips them, so hidden
                    // colour can't make a set pass as colourful.
                    if (p[0] != p[1] || p[1] != p[2]) ++greyMismatches;
                    // Distance between the strongest and weakest channel: (200, 120, 90) gives
                    // 110, a grey gives 0.
                    const int spread = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
                    if (p[3] > 0) colourfulness = std::max(colourfulness, spread);
                }
            }
            EXPECT_EQ(borderAlpha, 0) << "cut off at the edge, or a corner shows";
            EXPECT_GE(middleAlpha, 128) << "nothing solid in the middle";
            if (set.tintable) {
                EXPECT_EQ(greyMismatches, 0) << "the game multiplies tintable sprites by its own colour";
            } else {
                EXPECT_GE(colourfulness, 64) << "an untinted set carries its own colours";
            }
        }
    }
}

} // namespace
} // namespace spritegen
