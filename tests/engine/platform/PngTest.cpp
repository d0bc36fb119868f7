/*
 * Tests PNG reading and writing on in-memory bytes, using two fixture files and images built on
 * the spot. Decoded images hold four bytes per pixel with the bottom row first, and the helper
 * that picks out a pixel uses the same layout. Round trips check that encoding and decoding agree;
 * altered copies of a valid file check that decoding refuses bad input and gives a reason.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Png.h"

using namespace engine;

namespace {

using Pixel = std::vector<std::uint8_t>;

Pixel At(const PngImage& image, int x, int y) {
    // Rows follow one another without gaps. In an image 2 wide, pixel (1, 2) starts at byte (2 * 2
    // + 1) * 4 = 20. The cast makes the multiplication happen in the wider type.
    const auto start = image.pixels.begin() + (static_cast<std::ptrdiff_t>(y) * image.width + x) * 4;
    return Pixel(start, start + 4);
}

std::vector<std::uint8_t> Fixture(const char* name) {
    // A fixture that can't be read makes value() throw, so the test fails here and doesn't
    // continue with empty data.
    return Files::ReadBytes(std::string(WM_TEST_DATA_DIR) + "/platform/" + name).value();
}

// The fixtures were written top-down, as every PNG file is:
//   rgb_2x3.png (RGB, no alpha)   gray_alpha_1x2.png
//     red    green                  grey 128, alpha 64
//     blue   white                  white, opaque
//     black  (10, 20, 30)
TEST(PngTest, DecodeGivesRgbaRowsBottomUp) {
    struct Case {
        const char* file;
        int width, height;
        std::vector<std::pair<std::pair<int, int>, Pixel>> pixels; // (x, y) from the bottom left
    };
    // The first file row is red and green, so these appear at y = 2, the top. Pixels without alpha
    // come out with 255, and a grey value is repeated in red, green and blue.
    const Case cases[] = {
        {"rgb_2x3.png", 2, 3,
         {{{0, 0}, {0, 0, 0, 255}},
          {{1, 0}, {10, 20, 30, 255}},
          {{0, 1}, {0, 0, 255, 255}},
          {{1, 1}, {255, 255, 255, 255}},
          {{0, 2}, {255, 0, 0, 255}},
          {{1, 2}, {0, 255, 0, 255}}}},
        {"gray_alpha_1x2.png", 1, 2, {{{0, 0}, {255, 255, 255, 255}}, {{0, 1}, {128, 128, 128, 64}}}},
    };
    for (const Case& c : cases) {
        const auto image = Png::Decode(Fixture(c.file));
        ASSERT_TRUE(image) << c.file;
        EXPECT_EQ(image->width, c.width) << c.file;
        EXPECT_EQ(image->height, c.height) << c.file;
        // This must stop the test on failure, because the pixel lookups below index into the
        // buffer without a bounds check.
        ASSERT_EQ(image->pixels.size(), static_cast<std::size_t>(c.width * c.height * 4)) << c.file;
        for (const auto& [xy, pixel] : c.pixels) EXPECT_EQ(At(*image, xy.first, xy.second), pixel) << c.file;
    }
}

TEST(PngTest, EncodeWritesAFileThatDecodesToTheSameImage) {
    PngImage image{3, 2, {}};
    // The 24 bytes run from 0 to 253 in steps of 11 without wrapping, so all differ, and any
    // swapped row, pixel or channel would be noticed.
    for (int i = 0; i < 3 * 2 * 4; ++i) image.pixels.push_back(static_cast<std::uint8_t>(i * 11));
    const std::vector<std::uint8_t> file = Png::Encode(image);
    ASSERT_FALSE(file.empty());
    const auto decoded = Png::Decode(file);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, image.width);
    EXPECT_EQ(decoded->height, image.height);
    EXPECT_EQ(decoded->pixels, image.pixels);

    // The fixture read and written again keeps its orientation.
    const auto fixture = Png::Decode(Fixture("rgb_2x3.png"));
    ASSERT_TRUE(fixture);
    EXPECT_EQ(Png::Decode(Png::Encode(*fixture))->pixels, fixture->pixels);
}

TEST(PngTest, MalformedImagesDoNotEncode) {
    // A 2 x 2 image needs exactly 16 bytes, so 15 and 17 are one too few and one too many. The
    // sides must be positive, even when the buffer has a plausible size.
    const PngImage cases[] = {
        {0, 1, {}},
        {1, 0, {}},
        {-1, 1, {1, 2, 3, 4}},
        {2, 2, std::vector<std::uint8_t>(15)},
        {2, 2, std::vector<std::uint8_t>(17)},
    };
    for (const PngImage& image : cases) EXPECT_TRUE(Png::Encode(image).empty()) << image.width << "x" << image.height;
}

TEST(PngTest, BadBytesAreRefusedWithAReason) {
    // The offsets below follow from the format: 8 signature bytes and 25 for the IHDR chunk put
    // the next chunk at byte 33. Its length and type take 8 more, so its data starts at 41.
    const std::vector<std::uint8_t> valid = Fixture("rgb_2x3.png");
    std::vector<std::uint8_t> huge = valid;
    // IHDR width (bytes 16..19) set to 100000: refused from the header alone.
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;
    std::vector<std::uint8_t> damagedData = valid;
    // XOR with a non-zero value changes each byte it touches. The chunk's length and type stay
    // intact, so the damage lies in the content and not in the structure.
    for (std::size_t i = 41; i < 60; ++i) damagedData[i] ^= 0x5A;
    // The first chunk after the header (bytes 33..36 hold its length) claims
    // 0x7FFFFFF0 bytes: the decoder would ask for 2 GiB before reading it.
    std::vector<std::uint8_t> longChunk = valid;
    longChunk[33] = 0x7F, longChunk[34] = 0xFF, longChunk[35] = 0xFF, longChunk[36] = 0xF0;
    // A chunk header at the very end, its data and checksum missing.
    std::vector<std::uint8_t> truncatedChunk(valid.begin(), valid.begin() + 33);
    const std::uint8_t lastHeader[] = {0x7F, 0xFF, 0xFF, 0xF0, 'I', 'D', 'A', 'T'};
    truncatedChunk.insert(truncatedChunk.end(), std::begin(lastHeader), std::end(lastHeader));
    // The signature and header are kept, followed by an IDAT chunk of length zero: the structure
    // is there but it holds no pixels.
    std::vector<std::uint8_t> emptyData(valid.begin(), valid.begin() + 33);
    const std::uint8_t emptyChunk[] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0, 0, 0, 0};
    emptyData.insert(emptyData.end(), std::begin(emptyChunk), std::end(emptyChunk));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // "signature only" ends before the header, while "truncated" stops at byte 40, inside the next
    // chunk's type field.
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"signature only", std::vector<std::uint8_t>(valid.begin(), valid.begin() + 8)},
        {"truncated", std::vector<std::uint8_t>(valid.begin(), valid.begin() + 40)},
        {"huge header", huge},
        {"damaged data", damagedData},
        {"chunk longer than the file", longChunk},
        {"chunk header at the end", truncatedChunk},
        {"empty image data", emptyData},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(Png::Decode(c.bytes, &reason)) << c.name;
        // A refusal without an explanation also counts as a failure.
        EXPECT_FALSE(reason.empty()) << c.name;
    }
    // Both inputs declare more data than the file holds, and the exact message shows that this was
    // found by comparing lengths, not by a later decoding error.
    for (const auto& bytes : {longChunk, truncatedChunk}) {
        std::string reason;
        Png::Decode(bytes, &reason);
        EXPECT_EQ(reason, "damaged PNG file: the IDAT chunk runs past the end of the file");
    }
}

// Sides are checked against the caller's cap before decoding; textures and
// downloads have their own.
TEST(PngTest, SidesOverTheCapAreRefused) {
    struct Case {
        const char* name;
        int width;
        int maxSide;
        bool accepted;
    };
    // Each cap is tried at its exact value and one above, so the limit itself is still allowed.
    const Case cases[] = {
        {"texture at the cap", Png::kMaxTextureSide, Png::kMaxTextureSide, true},
        {"texture over the cap", Png::kMaxTextureSide + 1, Png::kMaxTextureSide, false},
        {"download at the cap", Png::kMaxDownloadSide, Png::kMaxDownloadSide, true},
        {"download over the cap", Png::kMaxDownloadSide + 1, Png::kMaxDownloadSide, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One row is enough to test a side limit and keeps the buffer at only width * 4 bytes.
        const PngImage image{c.width, 1, std::vector<std::uint8_t>(static_cast<std::size_t>(c.width) * 4, 7)};
        std::string reason;
        const std::optional<PngImage> decoded = Png::Decode(Png::Encode(image), &reason, c.maxSide);
        EXPECT_EQ(decoded.has_value(), c.accepted);
        if (!c.accepted) {
            // The message has to state the cap passed in by this caller, which differs between
            // textures and downloads.
            EXPECT_NE(reason.find("larger than " + std::to_string(c.maxSide)), std::string::npos) << reason;
        }
    }
    // The height is limited as well as the width. No cap is passed here, so the refusal also shows
    // that the default is no higher than the texture cap.
    const PngImage tall{1, Png::kMaxTextureSide + 1, std::vector<std::uint8_t>((Png::kMaxTextureSide + 1) * 4, 7)};
    EXPECT_FALSE(Png::Decode(Png::Encode(tall)));
}

} // namespace
