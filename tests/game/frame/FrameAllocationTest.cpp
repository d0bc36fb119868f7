// The game scene's drawing (cameras and interface, on the null render
// device) allocates nothing once warmed up. The global operator new is
// replaced to count the allocations made on the main thread while counting
// is on; everything else goes through malloc as usual (and through the
// sanitizer's allocator in sanitized builds).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/assets/SceneFiles.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/board/GameMode.h"
#include "game/camera/CameraManager.h"
#include "game/ui/GameProgram.h"
#include "tests/engine/ui/UiTestWorld.h"
#include "tests/support/TestWorld.h"

namespace {

thread_local bool tCounting = false;
thread_local std::size_t tAllocations = 0;

// `alignment` 0: the default alignment. Aligned blocks come from
// aligned_alloc, so every block is released by free.
void* AllocateOrNull(std::size_t size, std::size_t alignment) noexcept {
    if (tCounting) ++tAllocations;
    if (size == 0) size = 1;
    if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* Allocate(std::size_t size, std::size_t alignment) {
    void* p = AllocateOrNull(size, alignment);
    if (!p) throw std::bad_alloc();
    return p;
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size, 0); }
void* operator new[](std::size_t size) { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
// The nothrow forms too: the sanitizer's own would not pair with the deletes below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace Marrowick::Wildmere::testing {
namespace {

/// Counts the allocations made on this thread during its lifetime.
class AllocationCounter {
public:
    AllocationCounter() {
        tAllocations = 0;
        tCounting = true;
    }
    ~AllocationCounter() { tCounting = false; }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t count() const { return tAllocations; }
};

// Draws one frame to warm up, then counts the allocations of the next.
std::size_t AllocationsOfAWarmedUpRender() {
    engine::RenderSystem& render = engine::RenderSystem::Get();
    render.Render();
    const AllocationCounter counter;
    render.Render();
    return counter.count();
}

TEST(FrameAllocationTest, AWarmedUpFrameOfTheGameSceneDrawsWithoutAllocating) {
    engine::testing::TestWorld world;
    engine::Input::Reset();
    GameMode::instance().ChangeState(GameMode::States::PlayMode);
    engine::Screen::SetResolution(1280, 720);
    engine::RenderSettings::ResetToDefaults();
    engine::SceneFiles::Install(std::string(WM_ASSETS_DIR) + "/scenes");
    GameProgram::Install();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Game"));
    ASSERT_TRUE(world.StepUntil(
        [] { return engine::Camera::main()->GetComponent<CameraManager>()->st() == CameraManager::EStatus::Waiting; }));
    world.Step(10);
    ASSERT_GT(engine::RenderSystem::Get().stats().drawCalls, 0);
    ASSERT_FALSE(engine::UiSystem::Get().canvases().empty()) << "the frame draws an interface";

    EXPECT_EQ(AllocationsOfAWarmedUpRender(), 0u);
}

// Texts (wrapped, several lines) and layout groups too, which the game
// scene does not show yet.
TEST(FrameAllocationTest, AWarmedUpInterfaceWithTextsAndLayoutsDrawsWithoutAllocating) {
    engine::testing::UiTestWorld ui;
    engine::Canvas* canvas = engine::testing::UiTestWorld::MakeCanvas();
    engine::Image* row = engine::testing::UiTestWorld::MakeElement("row", canvas->transform(), {100, 100}, {400, 100});
    row->sceneObject().AddComponent<engine::HorizontalLayoutGroup>()->spacing = 10;
    for (int i = 0; i < 3; ++i) {
        engine::testing::UiTestWorld::MakeElement("cell " + std::to_string(i), row->transform(), {0, 0}, {50, 40});
    }
    auto* label = engine::testing::UiTestWorld::MakeElement<engine::Text>("label", canvas->transform(), {100, 300},
                                                                          {200, 200});
    label->text = "A park by day\nand a park by night, with words that wrap";
    label->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    ui.world.Step();
    ASSERT_GT(label->preferredSize().x, 0.0f) << "the text has a font to draw with";

    EXPECT_EQ(AllocationsOfAWarmedUpRender(), 0u);
}

} // namespace
} // namespace Marrowick::Wildmere::testing
