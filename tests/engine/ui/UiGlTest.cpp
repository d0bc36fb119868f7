// The interface drawn by OpenGL offscreen (skipped without a GL context).
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace engine;
using engine::testing::UiTestWorld;

namespace {
// Pixels are packed row by row, four bytes each, and alpha is ignored. At width 200, pixel (5, 5)
// starts at byte (5 * 200 + 5) * 4 = 4020. The weights add up to 1, so white gives 1.0. x and y
// must lie inside the image, as nothing checks them here.
float Luma(const PngImage& image, int x, int y) {
    const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f;
}

class UiGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto window = RenderWindow::Create({"ui test", 200, 100, true, false, false}, &error);
        // The skip returns from SetUp, so canvas stays null and the test body does not run.
        if (!window) GTEST_SKIP() << error;
        RenderSystem::Get().UseWindow(std::move(window));
        Camera* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0, 0, 0, 1};
        canvas = UiTestWorld::MakeCanvas();
    }

    PngImage Frame() {
        // The step must come before the capture, so that the capture shows what the test has just
        // set up.
        w.world.Step();
        return RenderSystem::Get().CaptureScreen().value_or(PngImage{});
    }

    UiTestWorld w;
    Canvas* canvas = nullptr;
};
} // namespace

TEST_F(UiGlTest, TextGlyphsShowInsideTheirRect) {
    Text* text = UiTestWorld::MakeElement<Text>("label", canvas->transform(), {20, 20}, {160, 60});
    text->text = "HHH";
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleCenter;
    PngImage image = Frame();
    ASSERT_EQ(image.width, 200);
    // The maximum is enough because the strokes' exact position depends on the font.
    float brightest = 0.0f;
    for (int y = 20; y < 80; ++y) {
        for (int x = 20; x < 180; ++x) brightest = std::max(brightest, Luma(image, x, y));
    }
    EXPECT_GT(brightest, 0.9f) << "the glyph strokes are drawn";
    // The label covers x 20 to 180 and y 20 to 80, so both probes lie outside it.
    EXPECT_LT(Luma(image, 5, 5), 0.01f) << "nothing outside";
    EXPECT_LT(Luma(image, 100, 95), 0.01f);
}

TEST_F(UiGlTest, ImagesShowTheirSpriteTexels) {
    // Point filtering keeps the two texels unblended when each is stretched over 100 pixels.
    auto texture = Texture2D::Create(2, 1, FilterMode::Point);
    texture->SetPixel(0, 0, {1, 0, 0, 1});
    texture->SetPixel(1, 0, {0, 0, 1, 1});
    Image* image = UiTestWorld::MakeElement("icon", canvas->transform(), {0, 0}, {200, 100});
    image->sprite = Sprite::Create(texture);
    PngImage frame = Frame();
    // Both probes sit on row 50, at x 40 in the red half and x 160 in the blue half.
    const std::uint8_t* left = &frame.pixels[(50 * 200 + 40) * 4];
    const std::uint8_t* right = &frame.pixels[(50 * 200 + 160) * 4];
    EXPECT_GT(left[0], 240);
    EXPECT_LT(left[2], 15);
    EXPECT_GT(right[2], 240);
    EXPECT_LT(right[0], 15);
}
