// Drawing pictures: soft anti-aliased edges, the image's row order, light
// from the upper left, opacity and erasing, painting order, colour kept in
// transparent pixels, and repeatable jitter.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "app/tools/spritegen/SpriteGenerator.h"

namespace spritegen {
namespace {

constexpr int kSize = 64;

// Pixel at column x, row y counted from the top (the design grid's way);
// the image itself stores rows bottom-up.
std::array<int, 4> PixelAt(const engine::PngImage& image, int x, int yFromTop) {
    const std::size_t at = (static_cast<std::size_t>(image.height - 1 - yFromTop) * image.width + x) * 4;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

int AlphaAt(const engine::PngImage& image, int x, int yFromTop) { return PixelAt(image, x, yFromTop)[3]; }

Shape Disc(Point at, double radius, Color color = {}) {
    Shape shape;
    shape.geometry = Circle{at, radius};
    shape.color = color;
    return shape;
}

engine::PngImage Draw(std::vector<Shape> shapes, std::uint64_t seed = 0) {
    return DrawPicture(Picture{"test", seed, std::move(shapes)}, kSize);
}

struct EdgeCase {
    const char* name;
    double soft;   // pixels
    int minFaded;  // partly covered pixels along one radius
    int maxFaded;
    friend void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }
};

class DrawEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(DrawEdgeTest, SolidInsideClearOutsideAndFadedBetween) {
    Shape disc = Disc({50, 50}, 30);
    disc.soft = GetParam().soft;
    const engine::PngImage image = Draw({disc});
    ASSERT_EQ(image.width, kSize);
    ASSERT_EQ(image.height, kSize);
    EXPECT_EQ(AlphaAt(image, 32, 32), 255);
    EXPECT_EQ(AlphaAt(image, 0, 0), 0);
    int faded = 0;
    for (int x = 32; x < kSize; ++x) {
        const int alpha = AlphaAt(image, x, 32);
        if (alpha > 0 && alpha < 255) ++faded;
    }
    EXPECT_GE(faded, GetParam().minFaded);
    EXPECT_LE(faded, GetParam().maxFaded);
}

INSTANTIATE_TEST_SUITE_P(Softness, DrawEdgeTest,
                         ::testing::Values(EdgeCase{"AntiAliased", 1.2, 1, 2}, EdgeCase{"Soft", 8.0, 7, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawPictureTest, TheTopOfTheDesignIsTheTopOfTheImage) {
    const engine::PngImage image = Draw({Disc({50, 15}, 8)});
    EXPECT_EQ(AlphaAt(image, 32, 9), 255);  // design y 15 is pixel row 9.6 from the top
    EXPECT_EQ(AlphaAt(image, 32, kSize - 10), 0);
}

TEST(DrawPictureTest, TheSideAwayFromTheLightIsDarker) {
    Shape disc = Disc({50, 50}, 40);
    disc.shade = 0.5;
    const engine::PngImage image = Draw({disc});
    // Brightness falls evenly from 1 where the disc faces the upper left to
    // 1 - shade on the far side. toward: the pixel's offset towards the
    // light, as a fraction of the reach.
    auto expected = [](int pixel) {
        const double offset = 50.0 - (pixel + 0.5) * 100.0 / kSize;
        const double toward = 2.0 * offset / std::sqrt(2.0) / 40.0;
        return 255.0 * (1.0 - 0.5 * (1.0 - toward) / 2.0);
    };
    for (int pixel : {18, 32, 45}) {
        const std::array<int, 4> rgba = PixelAt(image, pixel, pixel);
        EXPECT_NEAR(rgba[0], expected(pixel), 1.0) << pixel;
        EXPECT_EQ(rgba[0], rgba[2]) << "shading keeps a grey grey";
    }
    EXPECT_GT(PixelAt(image, 18, 18)[0] - PixelAt(image, 45, 45)[0], 90);
}

TEST(DrawPictureTest, OpacityErasingAndOrder) {
    Shape half = Disc({50, 50}, 20);
    half.opacity = 0.5;
    EXPECT_NEAR(AlphaAt(Draw({half}), 32, 32), 128, 1);

    Shape hole = Disc({50, 50}, 10);
    hole.erase = true;
    const engine::PngImage ring = Draw({Disc({50, 50}, 30), hole});
    EXPECT_EQ(AlphaAt(ring, 32, 32), 0);
    EXPECT_EQ(AlphaAt(ring, 32 + 13, 32), 255);  // 20 units out: between the hole and the rim

    const engine::PngImage stacked = Draw({Disc({50, 50}, 20, {1, 0, 0}), Disc({50, 50}, 20, {0, 0, 1})});
    EXPECT_EQ(PixelAt(stacked, 32, 32), (std::array<int, 4>{0, 0, 255, 255})) << "later shapes paint over earlier ones";
}

TEST(DrawPictureTest, TurnsAboutTheAnchor) {
    Shape bar;
    bar.geometry = Box{{50, 50}, {60, 10}, 0};
    bar.turn = 90;
    const engine::PngImage image = Draw({bar});
    EXPECT_EQ(AlphaAt(image, 32, 14), 255) << "now upright";
    EXPECT_EQ(AlphaAt(image, 50, 32), 0);
}

TEST(DrawPictureTest, TransparentPixelsKeepTheColourNearby) {
    const Color orange{1.0, 0.5, 0.0};
    const engine::PngImage image = Draw({Disc({50, 50}, 20, orange)});
    // So a filtered texture fades to orange, not to black, at the edge.
    const int justOutside = 32 + 13 + 1;
    ASSERT_EQ(AlphaAt(image, justOutside, 32), 0);
    EXPECT_EQ(PixelAt(image, justOutside, 32), (std::array<int, 4>{255, 128, 0, 0}));
    EXPECT_EQ(PixelAt(image, 0, 0), (std::array<int, 4>{255, 128, 0, 0}));
}

TEST(DrawPictureTest, JitterRepeatsForOneSeedAndChangesWithAnother) {
    Shape specks = Disc({50, 50}, 3);
    specks.repeat.count = 12;
    specks.repeat.move = {35, 35};
    const engine::PngImage first = Draw({specks}, 5);
    EXPECT_EQ(Draw({specks}, 5).pixels, first.pixels);
    EXPECT_NE(Draw({specks}, 6).pixels, first.pixels);
}

} // namespace
} // namespace spritegen
