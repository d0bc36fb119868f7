// A ray from the camera through a pixel hits what is drawn at that pixel:
// rendering and ray casts agree on screen coordinates. Renders offscreen;
// skipped when no OpenGL 3.3 core context can be made.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Screen.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
// The window and the Screen resolution are both set from these two values, so image pixels and
// screen coordinates share one size.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// The image is read as rows of four-byte pixels, so pixel (x, y) starts at byte (y * width + x) *
// 4. The thresholds accept near-red values. Nothing checks x and y, so callers must keep them
// inside the image.
bool IsRed(const PngImage& image, int x, int y) {
    const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return p[0] > 200 && p[1] < 60 && p[2] < 60;
}
} // namespace

TEST(CameraRayTest, RayThroughADrawnPixelHitsTheBoxDrawnThere) {
    engine::testing::TestWorld world;
    Screen::SetResolution(kWidth, kHeight);
    RenderSettings::ResetToDefaults();
    std::string error;
    auto window = RenderWindow::Create({"ray test", kWidth, kHeight, true, false, false}, &error);
    if (!window) GTEST_SKIP() << error;
    RenderSystem::Get().UseWindow(std::move(window));

    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().setPosition({0, 4, -8});
    cameraObject->transform().LookAt({0, 0, 0});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};

    SceneObject* box = SceneObject::Create("box");
    box->transform().setPosition({2.0f, 0.5f, 1.0f});
    box->transform().setEulerAngles({0, 30, 0});
    // A unit mesh and a collider left at its default size are meant to coincide; if either size
    // changes, the drawn pixels and the ray hits drift apart.
    box->AddComponent<MeshFilter>()->sharedMesh = MeshPrimitives::Box({1, 1, 1});
    auto material = Material::Create("Unlit/Color");
    material->setColor({1, 0, 0, 1});
    box->AddComponent<MeshRenderer>()->setSharedMaterial(material);
    BoxCollider* collider = box->AddComponent<BoxCollider>();

    // Nothing moves after this step, so the captured image and the casts below see the same poses.
    world.Step();
    std::optional<PngImage> image = RenderSystem::Get().CaptureScreen();
    ASSERT_TRUE(image.has_value());
    int hits = 0, reds = 0;
    for (int y = 0; y < kHeight; y += 3) {
        for (int x = 0; x < kWidth; x += 3) {
            RaycastHit hit;
            // Adding 0.5 aims at the middle of the pixel: pixel 3 is cast through 3.5, not through
            // its border. The same y indexes the image row, so the test also fails if the two
            // count rows from opposite edges.
            const bool hitSomething = Physics::Raycast(camera->ScreenPointToRay({x + 0.5f, y + 0.5f, 0}), hit);
            // Pixels on the very edge of the box may go either way.
            if (IsRed(*image, x, y)) {
                ++reds;
                // Comparing with the box's own collider makes a hit on anything else count as a
                // miss.
                if (hitSomething && hit.collider.get() == collider) ++hits;
            } else if (x > 0 && y > 0 && x < kWidth - 1 && y < kHeight - 1 && !IsRed(*image, x - 1, y) &&
                       !IsRed(*image, x + 1, y) && !IsRed(*image, x, y - 1) && !IsRed(*image, x, y + 1)) {
                // Reached only for a pixel that isn't red and has no red neighbour on its four
                // sides. The border tests come first in the condition, which keeps the neighbour
                // lookups inside the image.
                EXPECT_FALSE(hitSomething) << "pixel " << x << "," << y << " shows no box but its ray hits one";
            }
        }
    }
    // Without this check an empty picture would pass, since 0 hits satisfies hits >= -2.
    ASSERT_GT(reds, 20) << "the box is on screen";
    // Two stray edge pixels are allowed: 40 red samples need at least 38 hits.
    EXPECT_GE(hits, reds - 2) << "rays through the box's pixels hit it";
}
