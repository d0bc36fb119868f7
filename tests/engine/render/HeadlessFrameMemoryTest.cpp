// Headless frames are never shown, so nothing paces them: each frame must be
// finished before the next, or the software renderer queues them up and
// memory grows with every frame. Skipped when no OpenGL 3.3 core context can
// be made.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderWindow.h"
#include "tests/engine/render/RenderTestWorld.h"

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps freed memory aside (its quarantine) to catch late
// uses; emptying it first leaves only what the program still holds.
extern "C" void __sanitizer_purge_allocator();
#endif

namespace engine::testing {
namespace {

constexpr std::int64_t kMegabyte = 1024 * 1024;

std::int64_t ResidentBytes() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_purge_allocator();
#endif
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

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
    const std::int64_t warm = ResidentBytes();
    w.world.Step(3000);
    const std::int64_t grown = ResidentBytes() - warm;
    EXPECT_LT(grown, 16 * kMegabyte) << "warm " << warm / kMegabyte << " MB, grew " << grown / kMegabyte << " MB";
}

} // namespace
} // namespace engine::testing
