#pragma once
// A test world with a render system on the null device, a 320x240 screen and
// default render settings; helpers to make drawable objects.
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {

struct RenderTestWorld {
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    RenderTestWorld() {
        Screen::SetResolution(kWidth, kHeight);
        RenderSettings::ResetToDefaults();
        RenderSystem::Get();
    }

    RenderSystem& system() { return RenderSystem::Get(); }
    /// The null device the render system draws on (unless a test replaced it).
    NullRenderDevice& nullDevice() { return static_cast<NullRenderDevice&>(system().device()); }

    static MeshRenderer* MakeRenderer(const std::string& name, std::shared_ptr<Mesh> mesh,
                                      std::shared_ptr<Material> material, Transform* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
        MeshRenderer* r = o->AddComponent<MeshRenderer>();
        r->setSharedMaterial(std::move(material));
        return r;
    }

    TestWorld world;
};

} // namespace engine::testing
