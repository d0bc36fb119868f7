// Offscreen OpenGL rendering (SDL's offscreen driver; Mesa's software
// renderer where there is no GPU). Pixels are compared with tolerances.
// Skipped when no OpenGL 3.3 core context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/GlRenderFixture.h"
#include "tests/engine/render/RenderTestWorld.h"

using namespace engine;
using engine::testing::RenderTestWorld;

namespace {
using engine::testing::kHeight;
using engine::testing::kWidth;
using engine::testing::Luma;
using engine::testing::Near;
using engine::testing::PixelAt;

using GlRenderTest = engine::testing::GlRenderFixture;
} // namespace

TEST_F(GlRenderTest, LitBoxFaceMatchesTheSoftLightingModel) {
    MakeCamera({0, 0, -5});
    Vector3 travel = glm::normalize(Vector3(0.3f, -0.5f, 1.0f));
    MakeLight(travel, {1, 1, 1, 1}, 0.8f);
    RenderSettings::setAmbientLight({0.3f, 0.3f, 0.3f, 1});
    auto material = Material::Create("Standard");
    const Color albedo{0.9f, 0.5f, 0.2f, 1};
    material->setColor(albedo);
    RenderTestWorld::MakeRenderer("box", MeshPrimitives::Box({2, 2, 2}), material);

    PngImage image = Frame();
    // The face towards the camera has normal -z.
    float wrap = glm::dot(Vector3(0, 0, -1), -travel) * 0.5f + 0.5f;
    // Ambient at 0.85 plus the light scaled by wrap squared. travel.z is 1 / sqrt(1.34) = 0.864,
    // so wrap = 0.932 and light = 0.255 + 0.8 * 0.869 = 0.95, which makes the expected red 0.9 *
    // 0.95 = 0.855.
    float light = 0.3f * 0.85f + 0.8f * wrap * wrap;
    EXPECT_TRUE(Near(PixelAt(image, kWidth / 2, kHeight / 2), {albedo.r * light, albedo.g * light, albedo.b * light, 1}));
    EXPECT_TRUE(Near(PixelAt(image, 2, 2), kBackground));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(GlRenderTest, FacesTurnedFromTheLightAreDarkerButNeverBlack) {
    MakeCamera({0, 0, -6});
    MakeLight(glm::normalize(Vector3(1.0f, -0.3f, 0.2f)), {1, 1, 1, 1}, 1.0f); // from the left
    RenderSettings::setAmbientLight({0.35f, 0.35f, 0.35f, 1});
    auto material = Material::Create("Standard");
    material->setColor({0.2f, 0.6f, 0.9f, 1});
    MeshRenderer* box = RenderTestWorld::MakeRenderer("box", MeshPrimitives::Box({2, 2, 2}), material);
    // Turned by 45 degrees, the box points a vertical edge at the camera, so pixels left and right
    // of the centre fall on two different faces.
    box->transform().setEulerAngles({0, 45, 0});

    PngImage image = Frame();
    Color lit = PixelAt(image, kWidth / 2 - 12, kHeight / 2), shaded = PixelAt(image, kWidth / 2 + 12, kHeight / 2);
    // The light travels mostly towards +x, so it strikes the left face, while the right one is
    // turned away from it.
    EXPECT_GT(Luma(lit), Luma(shaded) + 0.1f);
    EXPECT_GT(Luma(shaded), 0.1f);
    EXPECT_GT(shaded.b, shaded.g) << "shading keeps the hue";
    EXPECT_GT(shaded.g, shaded.r);
}

TEST_F(GlRenderTest, InstancedBoxesLandWhereTheirTransformsSay) {
    Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0}, true);
    camera->orthographicSize = 6.0f; // 10 pixels per unit on a 120-pixel-high screen
    auto material = Material::Create("Unlit/Color");
    material->setColor({1, 1, 0, 1});
    // One mesh and one material are shared by the 16 boxes, which is what lets them go out in a
    // single instanced draw call, checked below.
    auto box = MeshPrimitives::Box({1, 1, 1});
    for (int x = -3; x <= 3; x += 2) {
        for (int y = -3; y <= 3; y += 2) {
            RenderTestWorld::MakeRenderer("b", box, material)->transform().setPosition({float(x), float(y), 0});
        }
    }
    PngImage image = Frame();
    EXPECT_LE(w.system().stats().drawCalls, 1u);
    // Turns world units into pixels at 10 per unit from the screen centre: (3, 1) becomes 80 + 30
    // = 110 and 60 + 10 = 70.
    auto screen = [&](float wx, float wy) {
        return PixelAt(image, static_cast<int>(kWidth / 2 + wx * 10), static_cast<int>(kHeight / 2 + wy * 10));
    };
    EXPECT_TRUE(Near(screen(-3, -3), {1, 1, 0, 1}));
    EXPECT_TRUE(Near(screen(3, 1), {1, 1, 0, 1}));
    EXPECT_TRUE(Near(screen(2, 0), kBackground)) << "gaps between boxes";
    EXPECT_TRUE(Near(screen(0, 0), kBackground));
}

TEST_F(GlRenderTest, PointFilteredTextureShowsCrispTexels) {
    Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0}, true);
    // The view is 2 units high, so the 2 by 2 quad covers 120 by 120 pixels and each texel a
    // 60-pixel square.
    camera->orthographicSize = 1.0f;
    auto texture = Texture2D::Create(2, 2, FilterMode::Point, WrapMode::Clamp);
    const Color colours[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    texture->SetPixel(0, 0, colours[0]);
    texture->SetPixel(1, 0, colours[1]);
    texture->SetPixel(0, 1, colours[2]);
    texture->SetPixel(1, 1, colours[3]);
    texture->Apply();
    auto material = Material::Create("Unlit/Texture");
    material->setMainTexture(texture);
    RenderTestWorld::MakeRenderer("quad", MeshPrimitives::Quad(2, 2), material);
    PngImage image = Frame();
    int cx = kWidth / 2, cy = kHeight / 2;
    // Texel centres sit 30 pixels from the middle on each axis. At 20 pixels linear filtering
    // would mix in about a sixth of the neighbouring texel, well beyond the tolerance, so these
    // samples tell point filtering apart.
    EXPECT_TRUE(Near(PixelAt(image, cx - 20, cy - 20), colours[0]));
    EXPECT_TRUE(Near(PixelAt(image, cx + 20, cy - 20), colours[1]));
    EXPECT_TRUE(Near(PixelAt(image, cx - 20, cy + 20), colours[2]));
    EXPECT_TRUE(Near(PixelAt(image, cx + 20, cy + 20), colours[3]));

    // A one-pixel change shows after Apply.
    texture->SetPixel(1, 1, {0, 0, 0, 1});
    texture->Apply();
    EXPECT_TRUE(Near(PixelAt(Frame(), cx + 20, cy + 20), {0, 0, 0, 1}));
}

TEST_F(GlRenderTest, SkyGradientRunsFromHorizonUp) {
    // A pitch of -20 tilts the camera upwards, with the bottom row still below the horizon.
    Camera* camera = MakeCamera({0, 1, 0}, {-20, 0, 0});
    camera->clearFlags = CameraClearFlags::Skybox;
    auto sky = Material::Create("Skybox/Gradient");
    sky->SetColor("_Color", {0.2f, 0.4f, 0.9f, 1});
    sky->SetColor("_Color2", {0.95f, 0.95f, 1.0f, 1});
    RenderSettings::setSkybox(sky);
    PngImage image = Frame();
    Color top = PixelAt(image, kWidth / 2, kHeight - 2), bottom = PixelAt(image, kWidth / 2, 1);
    EXPECT_TRUE(Near(bottom, {0.95f, 0.95f, 1.0f, 1})) << "below the horizon: the horizon colour";
    // _Color2 is the horizon colour and _Color the one higher up, so red falls from 0.95 towards
    // 0.2, while blue only moves from 1.0 towards 0.9 and stays above 0.85.
    EXPECT_LT(top.r, bottom.r - 0.2f);
    EXPECT_GT(top.b, 0.85f);
}

TEST_F(GlRenderTest, CameraRendersIntoATargetThatReadsBack) {
    Camera* camera = MakeCamera({0, 0, -5});
    camera->backgroundColor = {0, 0.5f, 0, 1};
    camera->targetTexture = RenderTarget::Create(32, 16);
    auto material = Material::Create("Unlit/Color");
    material->setColor({1, 0, 1, 1});
    RenderTestWorld::MakeRenderer("box", MeshPrimitives::Box(), material);
    // Draws this camera at once into its target, without a world step or a screen capture.
    camera->Render();
    std::optional<PngImage> image = camera->targetTexture->ReadImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 32);
    EXPECT_TRUE(Near(PixelAt(*image, 16, 8), {1, 0, 1, 1}));
    EXPECT_TRUE(Near(PixelAt(*image, 1, 1), {0, 0.5f, 0, 1}));
    Texture2D copy(8, 8);
    ASSERT_TRUE(camera->targetTexture->ReadPixels(copy, 0, 0));
    EXPECT_TRUE(Near(copy.GetPixel(0, 0), {0, 0.5f, 0, 1}));
}

TEST_F(GlRenderTest, InterfaceDrawsOverTheSceneAndInFrontOfUiOverThat) {
    LayerMask::SetLayerName(21, "InFrontOfUI");
    Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0}, true);
    camera->orthographicSize = 6.0f;
    auto red = Material::Create("Unlit/Color");
    red->setColor({1, 0, 0, 1});
    auto blue = Material::Create("Unlit/Color");
    blue->setColor({0, 0, 1, 1});
    RenderTestWorld::MakeRenderer("scene", MeshPrimitives::Box({8, 8, 1}), red);
    MeshRenderer* front = RenderTestWorld::MakeRenderer("front", MeshPrimitives::Box({1, 1, 1}), blue);
    // Both boxes are left at the origin with their near faces at z = -0.5, so it is the layer and
    // not the depth that puts this one on top.
    front->sceneObject().layer = 21;
    auto hook = w.system().AddInterfaceHook(
        [](ScreenDrawList& list) { list.AddRect({60, 40, 40, 40}, {1, 1, 1, 0.5f}); });
    PngImage image = Frame();
    // At 10 pixels per unit the red box spans x 40 to 120 and the blue one 75 to 85, and the
    // rectangle covers 60 to 100. So x = 50 is bare red, 65 is red under the rectangle and 80 is
    // blue.
    EXPECT_TRUE(Near(PixelAt(image, 50, 60), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(PixelAt(image, 65, 45), {1, 0.5f, 0.5f, 1})) << "half-transparent white over red";
    EXPECT_TRUE(Near(PixelAt(image, 80, 60), {0, 0, 1, 1})) << "InFrontOfUI over the interface";
    LayerMask::SetLayerName(21, "");
}

TEST_F(GlRenderTest, ParticlesShowTheirColour) {
    MakeCamera({0, 0, -5});
    ParticleSystem* ps = SceneObject::Create("fx")->AddComponent<ParticleSystem>();
    // Nothing starts by itself and, at speed 0, time stands still for the particles, so the frame
    // shows the single emitted one at its starting place.
    ps->playOnAwake = false;
    ps->simulationSpeed = 0.0f;
    ParticleEmitParams params;
    params.position = Vector3(0, 0, 0);
    params.startColor = Color{1, 1, 0, 1};
    params.startSize = 2.0f;
    ps->Emit(params, 1);
    EXPECT_TRUE(Near(PixelAt(Frame(), kWidth / 2, kHeight / 2), {1, 1, 0, 1}));
}

TEST_F(GlRenderTest, SpritesFromSeveralTexturesDrawTheirOwnPicturesInOneCall) {
    Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0}, true);
    // The view is 4 units high, 30 pixels per unit, so particles at x = -1 and 1 land 30 pixels
    // either side of the centre.
    camera->orthographicSize = 2.0f;
    auto red = Texture2D::Create(4, 4), green = Texture2D::Create(4, 4);
    red->Fill({1, 0, 0, 1});
    green->Fill({0, 1, 0, 1});
    ParticleSystem* ps = SceneObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->simulationSpeed = 0.0f;
    ps->simulationSpace = ParticleSystemSimulationSpace::World;
    ps->textureSheetEnabled = true;
    ps->sheetMode = ParticleSystemAnimationMode::Sprites;
    // With no cycles the sheet does not advance; the picture stays the start frame, which is
    // picked from the particle's seed.
    ps->sheetCycles = 0.0f;
    ps->sheetRandomStartFrame = true;
    ps->sheetSprites = {Sprite::Create(red), Sprite::Create(green)};
    // Seeds 0 and 1 start on sprites 0 and 1.
    std::vector<Particle> particles(2);
    particles[0].position = {-1, 0, 0};
    particles[1].position = {1, 0, 0};
    for (int i = 0; i < 2; ++i) {
        particles[i].randomSeed = static_cast<std::uint32_t>(i);
        particles[i].startSize = 1.0f;
        particles[i].startLifetime = particles[i].remainingLifetime = 10.0f;
    }
    ps->SetParticles(particles);
    PngImage image = Frame();
    EXPECT_TRUE(Near(PixelAt(image, kWidth / 2 - 30, kHeight / 2), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(PixelAt(image, kWidth / 2 + 30, kHeight / 2), {0, 1, 0, 1}));
    // Two textures, yet one draw call: a renderer that made a call per texture would give 2.
    EXPECT_EQ(w.system().stats().drawCalls, 1u);
}

TEST_F(GlRenderTest, EveryShippedShaderCompiles) {
    std::filesystem::path root = Application::dataPath() + "/shaders";
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        // The path below the root without its extension is the shader name: Unlit/Color.json gives
        // Unlit/Color, with forward slashes whatever the platform.
        std::string name = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
        std::shared_ptr<Shader> shader = Shader::Find(name);
        EXPECT_NE(shader->Bind(w.system().device()), 0u) << name;
        EXPECT_TRUE(shader->isSupported()) << name;
        ++count;
    }
    // Without this an empty folder would pass, since the loop would check nothing.
    EXPECT_GE(count, 8);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u) << (Log::entries().empty() ? "" : Log::entries().back().message);
}

// A plain test without the fixture, so it runs also where no OpenGL context can be made.
TEST(RenderWindowTest, NoContextGivesAClearError) {
    engine::testing::TestWorld world;
    // SDL takes its video driver from this variable, and a name it does not know makes start-up
    // fail.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::string error;
    auto window = RenderWindow::Create({"no", 64, 64, false, false, false}, &error);
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(window, nullptr);
    // The reason goes to the caller through error and, once, to the log.
    EXPECT_NE(error.find("Cannot create an OpenGL 3.3 core context"), std::string::npos) << error;
    EXPECT_EQ(Log::Count(LogLevel::Error, "Cannot create an OpenGL 3.3 core context"), 1u);
}
