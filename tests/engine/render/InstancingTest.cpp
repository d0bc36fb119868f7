/*
 * Checks how mesh renderers, particle systems and interface quads are gathered into instanced draw
 * calls. Each test fills a scene, steps the world and then reads the draw records kept by the null
 * render device, so no real graphics output is needed. The fixture supplies one camera, one box
 * mesh and one material; renderers share a batch only when they use the same objects, so tests
 * pass these around by pointer. Records and stats describe the latest frame, so they have to be
 * read after the step they belong to.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderTestWorld.h"

using namespace engine;
using engine::testing::RenderTestWorld;

namespace {
struct InstancingFixture : ::testing::Test {
    InstancingFixture() {
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->transform().setPosition({0, 0, -20});
        camera->clearFlags = CameraClearFlags::SolidColor;
        box = MeshPrimitives::Box();
        material = Material::Create("Standard");
    }

    /// Draw records of the last frame that used `mesh`.
    std::vector<NullRenderDevice::DrawRecord> DrawsOf(const Mesh& m) {
        std::vector<NullRenderDevice::DrawRecord> out;
        // Binding gives the id under which the device records this mesh's draws. Bind is not
        // const, hence the cast.
        DeviceId id = const_cast<Mesh&>(m).Bind(w.system().device());
        for (const auto& d : w.nullDevice().draws()) {
            if (d.mesh == id) out.push_back(d);
        }
        return out;
    }

    // Declared first, so the world exists before the constructor body creates the camera, and
    // outlives the mesh and material members, which are destroyed before it.
    RenderTestWorld w;
    Camera* camera = nullptr;
    std::shared_ptr<Mesh> box;
    std::shared_ptr<Material> material;
};
} // namespace

TEST_F(InstancingFixture, TenThousandIdenticalRenderersTakeAtMostThreeCalls) {
    for (int i = 0; i < 10000; ++i) {
        MeshRenderer* r = RenderTestWorld::MakeRenderer("box", box, material);
        // Lays the boxes out in a 100 by 100 grid: i = 250 lands at x = 50, y = 2. The totals
        // below count every box, wherever it lies relative to the camera's view.
        r->transform().setPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
    }
    w.world.Step();
    auto draws = DrawsOf(*box);
    EXPECT_LE(draws.size(), 3u);
    // The instance counts are summed because the batch may be cut into as many as three calls; no
    // box may be lost or drawn twice at a cut.
    std::uint32_t instances = 0;
    for (const auto& d : draws) instances += d.instanceCount;
    EXPECT_EQ(instances, 10000u);
    // A box has six faces of two triangles, so the stat must reach 120000 even though very few
    // calls were made. It counts instances, not just the triangles of the mesh.
    EXPECT_EQ(w.system().stats().triangles, 10000u * 12u);
    EXPECT_EQ(w.system().stats().drawCalls, w.nullDevice().draws().size());
}

TEST_F(InstancingFixture, BatchesSplitByMaterialMeshAndSubMesh) {
    auto other = Material::Create("Standard");
    auto sphere = MeshPrimitives::Sphere();
    for (int i = 0; i < 3; ++i) RenderTestWorld::MakeRenderer("a", box, material);
    for (int i = 0; i < 2; ++i) RenderTestWorld::MakeRenderer("b", box, other);
    RenderTestWorld::MakeRenderer("c", sphere, material);
    MeshRenderer* own = RenderTestWorld::MakeRenderer("d", box, material);
    own->material()->setColor({1, 0, 0, 1}); // its own copy: a batch of its own
    w.world.Step();
    auto draws = DrawsOf(*box);
    ASSERT_EQ(draws.size(), 3u);
    std::vector<std::uint32_t> counts;
    for (const auto& d : draws) counts.push_back(d.instanceCount);
    // Sorted because the order of the batches is not part of the check. The three "a" boxes, two
    // "b" boxes and the single "d" box give 1, 2, 3 in whatever order they were drawn.
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(DrawsOf(*sphere).size(), 1u);
}

TEST_F(InstancingFixture, SubMeshesDrawWithTheirOwnMaterials) {
    auto mesh = std::make_shared<Mesh>(*box);
    // A copy of the index list, taken before the mesh is changed: both halves are cut from it
    // after setTriangles has replaced the mesh's own indices. The box's 36 indices become two
    // sub-meshes of 18.
    auto all = mesh->triangles();
    mesh->setTriangles({all.begin(), all.begin() + 18});
    mesh->SetTriangles({all.begin() + 18, all.end()}, 1);
    MeshRenderer* r = RenderTestWorld::MakeRenderer("two", mesh, material);
    w.world.Step();
    EXPECT_EQ(DrawsOf(*mesh).size(), 1u) << "a sub-mesh without a material is not drawn";
    // Materials pair with sub-meshes by position, so this second entry is the one that makes
    // sub-mesh 1 appear.
    r->sharedMaterials.push_back(Material::Create("Unlit/Color"));
    w.world.Step();
    auto draws = DrawsOf(*mesh);
    ASSERT_EQ(draws.size(), 2u);
    // Only the sum is checked, 18 + 18, so the two sub-meshes may be drawn in either order.
    EXPECT_EQ(draws[0].indexCount + draws[1].indexCount, 36u);
}

TEST_F(InstancingFixture, OnlyEnabledRenderersOnCulledInLayersDraw) {
    MeshRenderer* shown = RenderTestWorld::MakeRenderer("shown", box, material);
    MeshRenderer* disabled = RenderTestWorld::MakeRenderer("disabled", box, material);
    MeshRenderer* inactive = RenderTestWorld::MakeRenderer("inactive", box, material);
    MeshRenderer* culled = RenderTestWorld::MakeRenderer("culled", box, material);
    MeshRenderer* destroyed = RenderTestWorld::MakeRenderer("destroyed", box, material);
    disabled->setEnabled(false);
    inactive->sceneObject().SetActive(false);
    culled->sceneObject().layer = 9;
    // Every layer except 9, the layer of the "culled" object.
    camera->cullingMask = ~(1 << 9);
    Object::Destroy(&destroyed->sceneObject());
    w.world.Step();
    // The records then come from a frame that starts after the destroy request has been through a
    // whole step.
    w.world.Step();
    auto draws = DrawsOf(*box);
    ASSERT_EQ(draws.size(), 1u);
    // All five boxes share mesh and material, so one wrongly kept would not add a call but raise
    // this count to 2. That is why the instance count is checked as well as the number of draws.
    EXPECT_EQ(draws[0].instanceCount, 1u);
    (void)shown;
}

TEST_F(InstancingFixture, EveryParticleOfASystemIsOneCall) {
    ParticleSystem* ps = SceneObject::Create("fx")->AddComponent<ParticleSystem>();
    // Only the explicit Emit below makes particles, so the count is exactly 5000, which is also
    // the most the system may hold.
    ps->playOnAwake = false;
    ps->maxParticles = 5000;
    ps->Emit(5000);
    w.world.Step();
    std::size_t particleCalls = 0;
    for (const auto& d : w.nullDevice().draws()) {
        // The call is recognised by its instance count, as the scene holds no other renderer.
        if (d.instanceCount == 5000u) ++particleCalls;
    }
    EXPECT_EQ(particleCalls, 1u);

    auto custom = Material::Create("Particles/Standard Unlit");
    ps->sceneObject().AddComponent<ParticleSystemRenderer>()->setSharedMaterial(custom);
    w.world.Step();
    bool drawnWithCustom = false;
    // Count and blend mode must match in the same record, since && binds tighter than |=. The
    // alpha blend shows that the renderer's material reached the draw.
    for (const auto& d : w.nullDevice().draws()) drawnWithCustom |= d.instanceCount == 5000u && d.state.blend == BlendMode::Alpha;
    EXPECT_TRUE(drawnWithCustom);
}

TEST_F(InstancingFixture, ParticleSystemsSharingAMaterialSplitByTheirSpriteTextures) {
    auto shared = Material::Create("Particles/Standard Unlit");
    auto sheetA = Texture2D::Create(8, 8), sheetB = Texture2D::Create(8, 8);
    // Every system gets the same material, so the sprite's texture is the only thing that can
    // separate their batches. The count serves as both the capacity and the number emitted.
    auto makeSystem = [&](const std::shared_ptr<Texture2D>& sheet, int count) {
        ParticleSystem* ps = SceneObject::Create("fx")->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->maxParticles = count;
        ps->textureSheetEnabled = true;
        ps->sheetMode = ParticleSystemAnimationMode::Sprites;
        ps->sheetSprites = {Sprite::Create(sheet)};
        ps->sceneObject().AddComponent<ParticleSystemRenderer>()->setSharedMaterial(shared);
        ps->Emit(count);
    };
    makeSystem(sheetA, 30);
    makeSystem(sheetB, 20);
    makeSystem(sheetA, 10);
    w.world.Step();
    std::multiset<std::uint32_t> instances;
    for (const auto& d : w.nullDevice().draws()) instances.insert(d.instanceCount);
    // 30 + 10 particles merge although the system on sheet B was created between them.
    EXPECT_EQ(instances.count(40u), 1u) << "the two systems on sheet A draw together";
    EXPECT_EQ(instances.count(20u), 1u) << "sheet B apart";
}

TEST_F(InstancingFixture, CamerasDrawByDepthThenInterfaceThenInFrontOfUi) {
    LayerMask::SetLayerName(20, "InFrontOfUI");
    RenderTestWorld::MakeRenderer("world", box, material);
    auto sphere = MeshPrimitives::Sphere();
    MeshRenderer* front = RenderTestWorld::MakeRenderer("front", sphere, material);
    front->sceneObject().layer = 20;
    int hookCalls = 0;
    // The returned handle keeps the hook registered, so it has to stay in a variable until the
    // reset below.
    auto hook = w.system().AddInterfaceHook([&](ScreenDrawList& list) {
        ++hookCalls;
        list.AddRect({10, 10, 50, 50}, {1, 1, 1, 1});
    });
    w.world.Step();
    EXPECT_EQ(hookCalls, 1);
    const auto& draws = w.nullDevice().draws();
    ASSERT_EQ(draws.size(), 3u);
    DeviceId boxId = box->Bind(w.system().device()), sphereId = sphere->Bind(w.system().device());
    EXPECT_EQ(draws[0].mesh, boxId);
    // The interface rectangle has a mesh of its own, so it is identified by being neither the box
    // nor the sphere.
    EXPECT_NE(draws[1].mesh, boxId);
    EXPECT_NE(draws[1].mesh, sphereId) << "the interface";
    EXPECT_EQ(draws[2].mesh, sphereId) << "InFrontOfUI objects draw over the interface";

    hook.reset();
    w.world.Step();
    EXPECT_EQ(hookCalls, 1) << "dropping the handle removes the hook";
    LayerMask::SetLayerName(20, "");
}

TEST_F(InstancingFixture, InterfaceQuadsBatchByTextureInOrder) {
    auto a = Texture2D::Create(2, 2), b = Texture2D::Create(2, 2);
    auto hook = w.system().AddInterfaceHook([&](ScreenDrawList& list) {
        list.AddRect({0, 0, 10, 10}, {}, a.get());
        list.AddRect({0, 0, 10, 10}, {}, a.get());
        list.AddRect({0, 0, 10, 10}, {}, b.get());
        list.AddRect({0, 0, 10, 10}, {}, a.get());
    });
    w.world.Step();
    std::vector<std::uint32_t> indexCounts;
    for (const auto& d : w.nullDevice().draws()) indexCounts.push_back(d.indexCount);
    // A quad takes 6 indices. The first two share a texture and merge into 12; the last uses that
    // texture again but stays apart, because joining it to the first batch would draw it before
    // the quad on b.
    EXPECT_EQ(indexCounts, (std::vector<std::uint32_t>{12, 6, 6}));
}

TEST_F(InstancingFixture, MeshesUploadOnlyWhenTheyChange) {
    auto mesh = std::make_shared<Mesh>(*box);
    RenderTestWorld::MakeRenderer("m", mesh, material);
    w.world.Step();
    w.world.Step();
    // The first step already uploaded the mesh, so zero here shows both that the upload is kept
    // and that the stat starts afresh with each frame.
    EXPECT_EQ(w.system().stats().meshUploads, 0u);
    auto uv = mesh->uv();
    uv[0] = {0.5f, 0.5f};
    // The edit above touches only a local copy of the coordinates; handing it back through the
    // setter is what makes the mesh upload again, once.
    mesh->setUv(uv);
    w.world.Step();
    EXPECT_EQ(w.system().stats().meshUploads, 1u);
}
