/*
 * Checks the pixel side of textures, sprites and render targets against the null device, which
 * counts the texels it is sent. Writes go to the texture's own pixels and mark a dirty rectangle;
 * Apply sends that rectangle and clears it, and a new device needs the whole picture again. The
 * parameterised test measures those uploads for different writes. The others cover rounding,
 * refused input, PNG round trips, sampling and clamping. Every test creates a RenderTestWorld
 * first, so that a render system and its device exist.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderTestWorld.h"

using namespace engine;
using engine::testing::RenderTestWorld;

namespace {
struct UploadCase {
    const char* name;
    std::vector<std::pair<int, int>> pixels; // written after the first Apply
    int expectedUploaded;                    // texels of the second Apply
};

// The texture is 33x33, so valid coordinates run from 0 to 32. One rectangle covers all changes:
// two far corners cost 33 * 33 = 1089 texels, and writes at y 1 and y 4 of one column cost the 4
// rows between and including them.
const UploadCase kUploads[] = {
    {"nothing changed", {}, 0},
    {"one pixel", {{16, 16}}, 1},
    {"one corner pixel", {{32, 32}}, 1},
    {"a row neighbour", {{3, 5}, {4, 5}}, 2},
    {"two far corners cover the bounding rectangle", {{0, 0}, {32, 32}}, 33 * 33},
    {"a column pair", {{7, 1}, {7, 4}}, 4},
    {"outside pixels are ignored", {{-1, 3}, {33, 0}}, 0},
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// UploadCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const UploadCase& c, std::ostream* os) { *os << c.name; }
} // namespace

class TextureUploadTest : public ::testing::TestWithParam<UploadCase> {};

TEST_P(TextureUploadTest, ApplySendsOnlyTheChangedRectangle) {
    RenderTestWorld w;
    Texture2D texture(33, 33, FilterMode::Point);
    texture.Apply();
    EXPECT_EQ(texture.uploadedPixelCount(), 33u * 33u) << "the first upload sends everything";
    // Both counters are running totals, so the second Apply is measured as a difference: from this
    // reading for the device, and from the first 33 * 33 for the texture.
    std::uint64_t before = w.nullDevice().stats().uploadedPixels;
    for (auto [x, y] : GetParam().pixels) texture.SetPixel(x, y, {1, 0, 0, 1});
    texture.Apply();
    EXPECT_EQ(texture.uploadedPixelCount() - 33u * 33u, static_cast<std::uint64_t>(GetParam().expectedUploaded));
    EXPECT_EQ(w.nullDevice().stats().uploadedPixels - before, static_cast<std::uint64_t>(GetParam().expectedUploaded));
    EXPECT_TRUE(texture.dirtyRect().empty());
}

INSTANTIATE_TEST_SUITE_P(Texture2D, TextureUploadTest, ::testing::ValuesIn(kUploads),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "one
                             // pixel" becomes "one_pixel". Case names must still differ after
                             // this. The cast keeps isalnum defined for negative char values.
                             std::string n = info.param.name;
                             for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });

TEST(TextureTest, PixelsRoundTripWithEightBitPrecision) {
    RenderTestWorld w;
    Texture2D t(4, 3);
    EXPECT_EQ(t.GetPixel(1, 1), (Color{0, 0, 0, 0}));
    t.SetPixel(2, 1, {0.25f, 0.5f, 1.0f, 0.75f});
    Color c = t.GetPixel(2, 1);
    // 0.25 * 255 is 63.75, which no byte can hold, so the value read back may be off by up to one
    // step. 1.0 is byte 255 and comes back exact.
    EXPECT_NEAR(c.r, 0.25f, 1.0f / 255);
    EXPECT_NEAR(c.g, 0.5f, 1.0f / 255);
    EXPECT_NEAR(c.b, 1.0f, 1e-6f);
    EXPECT_NEAR(c.a, 0.75f, 1.0f / 255);
    t.SetPixel(0, 0, {2.0f, -1.0f, 0.5f, 1.0f});
    EXPECT_EQ(t.GetPixel(0, 0).r, 1.0f) << "colours clamp to 0..1";
    EXPECT_EQ(t.GetPixel(0, 0).g, 0.0f);
    EXPECT_EQ(t.GetPixel(-5, -5), t.GetPixel(0, 0)) << "reads clamp to the edge";
    // Row order: pixel data starts with the bottom row.
    EXPECT_EQ(t.pixelData()[0], 255);
}

TEST(TextureTest, BlocksMustFit) {
    RenderTestWorld w;
    Texture2D t(4, 4);
    t.Apply();
    std::vector<Color> red(4, Color{1, 0, 0, 1});
    // The block starts at x 1, y 2 and covers x 1 to 2 and y 2 to 3, which takes exactly the four
    // colours supplied.
    t.SetPixels(1, 2, 2, 2, red);
    EXPECT_EQ(t.GetPixel(2, 3), (Color{1, 0, 0, 1}));
    EXPECT_EQ(t.GetPixel(0, 0), (Color{0, 0, 0, 0}));
    EXPECT_EQ(t.dirtyRect().width, 2);
    EXPECT_EQ(t.dirtyRect().height, 2);
    // Clears the dirty rectangle, so that the check at the end can only see marks left by the
    // refused writes.
    t.Apply();

    Log::Clear();
    // 3 + 2 = 5 passes the width of 4. The whole block is refused, not cut to fit.
    t.SetPixels(3, 3, 2, 2, red);             // leaves the texture
    t.SetPixels(0, 0, 3, 1, red);             // wrong count
    t.SetPixels(std::vector<Color>(15, Color{})); // wrong count for the whole
    EXPECT_EQ(Log::Count(LogLevel::Error), 3u);
    EXPECT_TRUE(t.dirtyRect().empty()) << "refused writes change nothing";
}

TEST(TextureTest, PngRoundTripAndBadBytes) {
    RenderTestWorld w;
    Texture2D t(5, 2);
    // Opposite corners of a picture that is not square: flipped rows, mirrored columns or swapped
    // sizes would all show up.
    t.SetPixel(4, 1, {0, 1, 0, 1});
    t.SetPixel(0, 0, {1, 0, 0, 0.5f});
    std::vector<std::uint8_t> png = t.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 5);
    EXPECT_EQ(back.height(), 2);
    EXPECT_EQ(back.GetPixel(4, 1), t.GetPixel(4, 1));
    EXPECT_EQ(back.GetPixel(0, 0), t.GetPixel(0, 0));

    std::vector<std::uint8_t> junk{1, 2, 3, 4, 5};
    EXPECT_FALSE(back.LoadImage(junk));
    EXPECT_EQ(back.width(), 5) << "a failed load keeps the texture";
    // A 2x2 picture with four bytes per pixel needs 16 bytes, and only 3 are given.
    EXPECT_EQ(Texture2D::FromImage(PngImage{2, 2, {1, 2, 3}}), nullptr);
}

TEST(TextureTest, BilinearSamplingBlendsNeighbours) {
    RenderTestWorld w;
    Texture2D t(2, 1);
    t.SetPixel(0, 0, {0, 0, 0, 1});
    t.SetPixel(1, 0, {1, 1, 1, 1});
    // Texel centres of a texture two wide lie at 0.25 and 0.75, where the pure colours are
    // returned; 0.5 is halfway and gives an even mix.
    EXPECT_NEAR(t.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-4f);
    EXPECT_NEAR(t.GetPixelBilinear(0.25f, 0.5f).r, 0.0f, 1e-4f);
    EXPECT_NEAR(t.GetPixelBilinear(0.75f, 0.5f).r, 1.0f, 1e-4f);
}

TEST(TextureTest, ADeviceChangeUploadsEverythingAgain) {
    RenderTestWorld w;
    auto t = Texture2D::Create(8, 8);
    t->Apply();
    w.system().UseDevice(std::make_unique<NullRenderDevice>());
    // There are no new changes and no second Apply: Bind itself must notice the new device and
    // send all 8 * 8 = 64 texels.
    t->Bind(w.system().device());
    EXPECT_EQ(w.system().device().stats().uploadedPixels, 64u);
}

TEST(TextureTest, SpritesClampTheirRectToTheTexture) {
    RenderTestWorld w;
    auto t = Texture2D::Create(64, 32);
    auto s = Sprite::Create(t, {32, 16, 64, 64}, {0, 0});
    ASSERT_TRUE(s);
    // 32 + 64 = 96 is cut at the width of 64, leaving 32; 16 + 64 = 80 is cut at the height of 32,
    // leaving 16.
    EXPECT_EQ(s->rect(), (Rect{32, 16, 32, 16}));
    EXPECT_EQ(s->uvRect(), (Rect{0.5f, 0.5f, 0.5f, 0.5f}));
    Log::Clear();
    EXPECT_EQ(Sprite::Create(nullptr), nullptr);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
}

// The null device has no picture to read back, so both calls must report failure through their
// result instead of returning invented pixels.
TEST(TextureTest, RenderTargetReadBackFailsCleanlyWithoutPixels) {
    RenderTestWorld w;
    auto target = RenderTarget::Create(16, 16);
    EXPECT_FALSE(target->ReadImage().has_value());
    Texture2D into(16, 16);
    EXPECT_FALSE(target->ReadPixels(into));
    Texture2D tooBig(32, 16);
    EXPECT_FALSE(target->ReadPixels(tooBig));
}
