// Headless frames are never shown, so nothing paces them: each frame must be
// finished before the next, or the software renderer queues them up and
// memory grows with every frame. Skipped when no OpenGL 3.3 core context can
// be made.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderWindow.h"
#include "tests/engine/render/RenderTestWorld.h"
#include "tests/support/ResidentMemory.h"

namespace engine::testing {
namespace {

constexpr std::int64_t kMegabyte = ResidentMemory::kMegabyte;

TEST(HeadlessFrameMemoryTest, ResidentSizeStaysFlatOverThousandsOfFrames) {
    RenderTestWorld w;
    std::string error;
    auto window = RenderWindow::Create({"memory test", 1280, 720, true, false, false}, &error);
    if (!window) GTEST_SKIP() << error;
    w.system().UseWindow(std::move(window));
    SceneObject* eye = SceneObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().setPosition({0, 0, -6});
    eye->AddComponent<Camera>();
    RenderTestWorld::MakeRenderer("box", MeshPrimitives::Box({2, 2, 2}), Material::Create("Standard"));

    w.world.Step(1500); // warm-up: caches, pools, the driver's and the sanitizer's first allocations
    const std::int64_t warm = ResidentMemory::Bytes();
    w.world.Step(3000);
    const std::int64_t grown = ResidentMemory::Bytes() - warm;
    EXPECT_LT(grown, 16 * kMegabyte) << "warm " << warm / kMegabyte << " MB, grew " << grown / kMegabyte << " MB";
}

} // namespace
} // namespace engine::testing
