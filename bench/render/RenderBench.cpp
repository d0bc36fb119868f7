// Rendering costs on the null device (it counts exactly what OpenGL would
// be asked): draw calls of many identical meshes and of one particle system
// (reported as counters), and a one-pixel texture update against a full one.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

// A null-device renderer with a 640 x 480 screen and a camera over the board.
void StartRendering() {
    engine::Log::setStderrEnabled(false);
    engine::Screen::SetResolution(640, 480);
    engine::RenderSettings::ResetToDefaults();
    engine::RenderSystem::Get();
    engine::SceneObject* o = engine::SceneObject::Create("Main Camera");
    o->tag = "MainCamera";
    o->transform().setPosition({0, 60, -60});
    // Has to follow setPosition, since the direction is worked out from where the camera stands.
    o->transform().LookAt({0, 0, 0});
    o->AddComponent<engine::Camera>();
}

// All the boxes share one mesh and one material, which is what lets them be drawn as instances.
// Giving each box its own material would change what the drawCalls counter shows.
void BM_TenThousandInstancesOfOneMesh(benchmark::State& state) {
    engine::Engine engine;
    StartRendering();
    auto mesh = engine::MeshPrimitives::Box({1, 1, 1});
    auto material = engine::Material::Create("Standard");
    for (int i = 0; i < 10000; ++i) {
        engine::SceneObject* o = engine::SceneObject::Create("box");
        // A grid of 100 x 100 boxes, one unit apart: box 0 is at (-50, -50) and box 9,999 at (49,
        // 49) in x and z.
        o->transform().setPosition({static_cast<float>(i % 100) - 50, 0, static_cast<float>(i / 100) - 50});
        o->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
        o->AddComponent<engine::MeshRenderer>()->setSharedMaterial(material);
    }
    // An untimed frame, so that first-time work for the 10,000 new objects is not measured.
    engine.Step(kFrame);
    for (auto _ : state) engine.Step(kFrame);
    state.counters["drawCalls"] = static_cast<double>(engine::RenderSystem::Get().stats().drawCalls);
}
BENCHMARK(BM_TenThousandInstancesOfOneMesh)->Unit(benchmark::kMicrosecond);

void BM_FiveThousandParticlesOfOneSystem(benchmark::State& state) {
    engine::Engine engine;
    StartRendering();
    auto* particles = engine::SceneObject::Create("fx")->AddComponent<engine::ParticleSystem>();
    // Raised before Emit, so that the cap leaves room for all 5,000 particles.
    particles->maxParticles = 5000;
    // Long enough for the particles to outlast the run: at 1/60 s a step, 1,000 s is 60,000 steps.
    // The particles counter at the end shows how many are still there.
    particles->startLifetime = 1000.0f;
    engine.Step(kFrame);
    particles->Emit(5000);
    // Takes the first frame with the particles out of the timing.
    engine.Step(kFrame);
    for (auto _ : state) engine.Step(kFrame);
    state.counters["drawCalls"] = static_cast<double>(engine::RenderSystem::Get().stats().drawCalls);
    state.counters["particles"] = static_cast<double>(particles->particleCount());
}
BENCHMARK(BM_FiveThousandParticlesOfOneSystem)->Unit(benchmark::kMicrosecond);

// One pixel of the 33 x 33 board texture changed and applied, against
// rewriting and applying the whole texture.
void BM_TextureUpdateOnePixel(benchmark::State& state) {
    engine::Engine engine;
    engine::RenderSystem::Get();
    auto texture = engine::Texture2D::Create(33, 33);
    // Applies the new texture once before the upload count is read, so that this first upload does
    // not enter the average below.
    texture->Apply();
    int i = 0;
    const std::uint64_t before = texture->uploadedPixelCount();
    for (auto _ : state) {
        // Walks along x and then to the next row, wrapping after 1,089 steps: i = 34 writes pixel
        // (1, 1) and i = 1,089 is back at (0, 0).
        texture->SetPixel(i % 33, (i / 33) % 33, {0.5f, 0.5f, 0.5f, 1});
        texture->Apply();
        ++i;
    }
    // Average upload per Apply over the timed loop. A value of 1 means that just the changed pixel
    // was sent, and 1,089 that the whole texture was.
    state.counters["pixelsPerApply"] =
        static_cast<double>(texture->uploadedPixelCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TextureUpdateOnePixel);

// The counterpart of the one-pixel case: 1,089 SetPixel calls and a single Apply per iteration, so
// the time covers the pixel writes as well as the upload.
void BM_TextureUpdateWhole(benchmark::State& state) {
    engine::Engine engine;
    engine::RenderSystem::Get();
    auto texture = engine::Texture2D::Create(33, 33);
    for (auto _ : state) {
        for (int y = 0; y < 33; ++y)
            for (int x = 0; x < 33; ++x) texture->SetPixel(x, y, {0.5f, 0.5f, 0.5f, 1});
        texture->Apply();
    }
}
BENCHMARK(BM_TextureUpdateWhole);
} // namespace
