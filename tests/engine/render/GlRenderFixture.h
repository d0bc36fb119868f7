/*
 * Builds a small scene, draws one frame and gives it back as pixels to compare. SetUp opens the
 * window and passes it to the render system inside w; the makers then add objects to the scene,
 * and Frame steps the world and captures the screen. Scene objects therefore have to be in place
 * before Frame is called. PixelAt, Near and Luma work on the result, in which row 0 is the bottom
 * of the picture.
 */
#pragma once
// Offscreen OpenGL rendering for tests (SDL's offscreen driver; Mesa's
// software renderer where there is no GPU): a 160x120 window, a camera and
// light maker, a frame grabber, and pixel comparisons with tolerances.
// Tests using the fixture are skipped when no OpenGL 3.3 core context can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/PngImage.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderWindow.h"
#include "tests/engine/render/RenderTestWorld.h"

namespace engine::testing {

inline constexpr int kWidth = 160;
inline constexpr int kHeight = 120;
// About 10 steps of an 8-bit channel: 0.04 * 255 = 10.2.
inline constexpr float kTolerance = 0.04f;

// Four bytes per pixel, row after row: in a 160-pixel-wide image (2, 1) starts at byte (1 * 160 +
// 2) * 4 = 648. x and y must lie inside the image.
inline Color PixelAt(const PngImage& image, int x, int y) {
    const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Compares by the largest difference among red, green and blue; alpha is not looked at.
inline ::testing::AssertionResult Near(const Color& actual, const Color& expected, float tolerance = kTolerance) {
    float d = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g), std::abs(actual.b - expected.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << "), expected (" << expected.r << ", " << expected.g << ", " << expected.b
                                         << ")";
}

inline float Luma(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

class GlRenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto window = RenderWindow::Create({"render test", kWidth, kHeight, true, false, false}, &error);
        // Leaves SetUp at once; GoogleTest then does not run the test body.
        if (!window) GTEST_SKIP() << error;
        w.system().UseWindow(std::move(window));
        // Messages logged while the window was made must not count in tests that expect no errors.
        Log::Clear();
    }

    Camera* MakeCamera(Vector3 position, Vector3 euler = {0, 0, 0}, bool orthographic = false) {
        SceneObject* o = SceneObject::Create("Main Camera");
        o->tag = "MainCamera";
        o->transform().setPosition(position);
        o->transform().setEulerAngles(euler);
        Camera* c = o->AddComponent<Camera>();
        c->orthographic = orthographic;
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = kBackground;
        return c;
    }

    Light* MakeLight(Vector3 travelDirection, Color color, float intensity) {
        SceneObject* o = SceneObject::Create("Sun");
        o->transform().LookAt(o->transform().position() + travelDirection);
        Light* l = o->AddComponent<Light>();
        l->color = color;
        l->intensity = intensity;
        return l;
    }

    PngImage Frame() {
        w.world.Step();
        std::optional<PngImage> image = w.system().CaptureScreen();
        EXPECT_TRUE(image.has_value());
        return image ? *image : PngImage{};
    }

    static constexpr Color kBackground{0.1f, 0.2f, 0.3f, 1.0f};
    RenderTestWorld w;
};

} // namespace engine::testing
