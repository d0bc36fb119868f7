/*
 * Draws a camera's view of the scene, and separately the screen interface, as batches of instanced
 * draw calls. DrawCamera first sets the target, viewport and frame uniforms, then clears, collects
 * meshes and particles into items, sorts them and submits them. An item refers to a range of the
 * shared instance list, so neighbouring items with the same material, mesh and texture can be
 * drawn together. Both paths end in Submit, which adds the material's values to the frame
 * uniforms. The work lists are members refilled on each use, so their contents last only until the
 * next draw.
 */
#include "engine/render/FrameRenderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
Vector4 ToVector(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// The range test comes first because shifting by a negative amount or by 32 and more is undefined.
bool InMask(int layerMask, int layer) { return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0; }

// Covers what must be equal for one draw call to serve both items; transforms and colours may
// differ because they travel per instance.
template <class Item> bool SameBatch(const Item& a, const Item& b) {
    return a.material == b.material && a.mesh == b.mesh && a.subMesh == b.subMesh && a.texture == b.texture;
}
} // namespace

FrameRenderer::FrameRenderer()
    : particleQuad_(MeshPrimitives::Quad()), skyQuad_(MeshPrimitives::Quad(2.0f, 2.0f)),
      interfaceMesh_(std::make_shared<Mesh>()), particleMaterial_(Material::Create("Particles/Standard Unlit")),
      interfaceMaterial_(Material::Create("UI/Default")) {
    interfaceMesh_->name = "Interface";
}

FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::DrawCamera(RenderDevice& device, const RenderSystem& registry, Camera& camera, DeviceId target,
                               int layerMask, bool clear, float viewportScale) {
    device.SetTarget(target);
    Rect r = camera.pixelRect();
    // Scaling can cut a small rect down to nothing, for example 1 pixel * 0.5 truncates to 0, so
    // width and height are raised to 1.
    device.SetViewport(static_cast<int>(r.x * viewportScale), static_cast<int>(r.y * viewportScale),
                       std::max(1, static_cast<int>(r.width * viewportScale)),
                       std::max(1, static_cast<int>(r.height * viewportScale)));
    // Must come before the steps below: the sky draw uses these uniforms, and the collectors use
    // the camera position and rotation stored here.
    SetFrameUniforms(camera);
    if (clear) ClearAndSky(device, camera);

    items_.clear();
    instances_.clear();
    CollectRenderers(registry, layerMask);
    CollectParticles(registry, layerMask);
    SortItems();
    SubmitItems(device);
}

void FrameRenderer::SetFrameUniforms(const Camera& camera) {
    cameraPosition_ = camera.transform().position();
    cameraRotation_ = camera.transform().rotation();
    Matrix4 view = camera.worldToCameraMatrix(), projection = camera.projectionMatrix();
    Matrix4 viewProjection = projection * view;
    Light* light = Light::main();
    // Without a main light the direction still points straight up, so shaders get a usable vector,
    // while the colour is zero and adds no light. The colour's w is 1 only when there is a light.
    Vector4 toLight(0, 1, 0, 0), lightColor(0.0f);
    if (light) {
        // Negated because shaders get the direction towards the light, while forward is the way it
        // shines.
        toLight = Vector4(-light->transform().forward(), 0.0f);
        Color c = light->color;
        // A negative intensity counts as 0. Colour 0.5 at intensity 2 reaches the shader as 1.0.
        float k = std::max(light->intensity, 0.0f);
        lightColor = {c.r * k, c.g * k, c.b * k, 1.0f};
    }
    float t = Time::time();
    frameUniforms_.assign({
        {"u_ViewProjection", viewProjection},
        {"u_View", view},
        {"u_Projection", projection},
        {"u_InverseViewProjection", glm::inverse(viewProjection)},
        {"u_CameraPosition", Vector4(cameraPosition_, 1.0f)},
        {"u_LightDirection", toLight},
        {"u_LightColor", lightColor},
        {"u_AmbientColor", ToVector(RenderSettings::ambientLight())},
        {"u_Time", Vector4(t / 20.0f, t, t * 2.0f, t * 3.0f)},
    });
}

void FrameRenderer::ClearAndSky(RenderDevice& device, const Camera& camera) {
    switch (camera.clearFlags) {
    case CameraClearFlags::Skybox: {
        // The background colour is cleared even when a sky follows, so it shows if there is no sky
        // material or its shader cannot be bound.
        device.Clear(true, camera.backgroundColor, true);
        if (Material* sky = RenderSettings::skybox().get()) {
            // A default instance has an identity model matrix, so the sky quad's vertices reach
            // the shader unmoved.
            InstanceData one;
            auto [first, count] = skyQuad_->SubMeshRange(0);
            Submit(device, *sky, *skyQuad_, first, count, {&one, 1});
        }
        break;
    }
    case CameraClearFlags::SolidColor:
        device.Clear(true, camera.backgroundColor, true);
        break;
    case CameraClearFlags::Depth:
        device.Clear(false, {}, true);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
}

// Callers append their instances before calling this: the count is whatever was added since
// `first`. The last value is the item's position in the list, which SortItems uses to settle ties.
void FrameRenderer::AddItem(Material* material, Mesh* mesh, int subMesh, float distance, std::uint32_t first,
                            Texture* texture) {
    items_.push_back({material, mesh, subMesh, texture, material->renderQueue(), distance, first,
                      static_cast<std::uint32_t>(instances_.size()) - first, static_cast<std::uint32_t>(items_.size())});
}

void FrameRenderer::CollectRenderers(const RenderSystem& registry, int layerMask) {
    for (MeshRenderer* renderer : registry.meshRenderers()) {
        if (!InMask(layerMask, renderer->sceneObject().layer)) continue;
        MeshFilter* filter = renderer->GetComponent<MeshFilter>();
        Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
        if (!mesh || mesh->vertexCount() == 0) continue;
        const Transform& t = renderer->transform();
        Matrix4 model = t.localToWorldMatrix();
        Vector3 position(model[3]);
        // Depth along the camera's forward axis, not straight-line distance. A camera at z = 2
        // looking along +z gives an object at z = 10 a distance of 8, and objects behind it a
        // negative one.
        float distance = glm::dot(position - cameraPosition_, cameraRotation_ * Vector3(0, 0, 1));
        // Submeshes and materials pair up by index, and the surplus on either side is not drawn:
        // three submeshes with two materials draw two.
        int subMeshes = std::min(mesh->subMeshCount(), static_cast<int>(renderer->sharedMaterials.size()));
        for (int s = 0; s < subMeshes; ++s) {
            Material* material = renderer->sharedMaterials[static_cast<std::size_t>(s)].get();
            if (!material || mesh->GetTriangles(s).empty()) continue;
            auto first = static_cast<std::uint32_t>(instances_.size());
            // Each submesh gets its own copy of the instance, so its item can be sorted and
            // batched apart from the others.
            instances_.push_back({model, Color{}, {1, 1, 0, 0}});
            AddItem(material, mesh, s, distance, first);
        }
    }
}

void FrameRenderer::CollectParticles(const RenderSystem& registry, int layerMask) {
    Vector3 forward = cameraRotation_ * Vector3(0, 0, 1);
    for (ParticleSystem* system : registry.particleSystems()) {
        if (system->particles().empty() || !InMask(layerMask, system->sceneObject().layer)) continue;
        ParticleSystemRenderer* renderer = system->GetComponent<ParticleSystemRenderer>();
        // A disabled renderer hides the system, whereas a system with no renderer at all is still
        // drawn, with the default material and view alignment.
        if (renderer && !renderer->isActiveAndEnabled()) continue;
        Material* material = renderer && renderer->sharedMaterial() ? renderer->sharedMaterial().get()
                                                                    : particleMaterial_.get();
        auto alignment = renderer ? renderer->alignment : ParticleSystemRenderSpace::View;
        auto first = static_cast<std::uint32_t>(instances_.size());
        CachedBatch& cached = batches_[system->instanceId()];
        // The cleanup below runs for each camera drawn. A batch used in frame 10 survives frame 11
        // and goes in frame 12, so a system seen only by a later camera is not dropped by an
        // earlier one in the same frame.
        cached.usedInFrame = Time::frameCount();
        cached.batch.Append(*system, alignment, cameraRotation_, instances_);
        bool local = system->simulationSpace == ParticleSystemSimulationSpace::Local;
        Vector3 origin = local ? system->transform().position() : Vector3(0.0f);
        // The whole system sorts as one item at this single distance.
        float distance = glm::dot(origin - cameraPosition_, forward);
        AddItem(material, particleQuad_.get(), 0, distance, first, system->sheet().texture().get());
    }
    // Batches of systems gone (or not drawn) since the last frame go.
    std::erase_if(batches_, [](const auto& entry) { return entry.second.usedInFrame + 1 < Time::frameCount(); });
}

void FrameRenderer::SortItems() {
    // Ties fall back to the order of addition, so this sorts as a stable sort
    // would, without the buffer std::stable_sort allocates on every call.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        // The render queue outranks everything else, so a material's queue decides its place
        // before distance or batching is considered.
        if (a.queue != b.queue) return a.queue < b.queue;
        // Past the opaque queues, farther items go first so nearer ones blend over them: distance
        // 8 is drawn before distance 3. Opaque items skip this and group by the keys below, which
        // gives longer batches.
        if (a.queue > queue::kLastOpaque && a.distance != b.distance) {
            return a.distance > b.distance;
        }
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
        return a.order < b.order;
    });
}

void FrameRenderer::SubmitItems(RenderDevice& device) {
    sorted_.clear();
    for (std::size_t i = 0; i < items_.size();) {
        const Item& head = items_[i];
        std::size_t j = i + 1;
        while (j < items_.size() && SameBatch(head, items_[j])) ++j;
        // A lone item is drawn straight from instances_, with no copy.
        std::span<const InstanceData> all(instances_.data() + head.first, head.count);
        if (j - i > 1) { // several items of one batch: gathered so they draw together
            // Instances of a batch can lie apart in instances_, but a draw call needs them
            // contiguous.
            auto runStart = sorted_.size();
            for (std::size_t k = i; k < j; ++k) {
                sorted_.insert(sorted_.end(), instances_.begin() + items_[k].first,
                               instances_.begin() + items_[k].first + items_[k].count);
            }
            // Taken only after the copying is done, since growing sorted_ may move its storage.
            all = std::span<const InstanceData>(sorted_.data() + runStart, sorted_.size() - runStart);
        }
        auto [firstIndex, indexCount] = head.mesh->SubMeshRange(head.subMesh);
        // Splits a large batch to respect the limit per call: with a limit of 100, 250 instances
        // would go out as 100, 100 and 50.
        for (std::size_t k = 0; k < all.size(); k += RenderSystem::kMaxInstancesPerCall) {
            Submit(device, *head.material, *head.mesh, firstIndex, indexCount,
                   all.subspan(k, std::min<std::size_t>(RenderSystem::kMaxInstancesPerCall, all.size() - k)),
                   head.texture);
        }
        i = j;
    }
}

void FrameRenderer::BuildMaterialUniforms(RenderDevice& device, const Material& material, Texture* mainTexture) {
    // Starts again from the frame's values for each draw, so nothing from the previous material
    // carries over.
    uniforms_.assign(frameUniforms_.begin(), frameUniforms_.end());
    textures_.clear();
    scratchNames_.clear();
    for (const auto& [name, value] : material.properties()) {
        if (const float* f = std::get_if<float>(&value)) {
            uniforms_.push_back({name, *f});
        } else if (const int* i = std::get_if<int>(&value)) {
            uniforms_.push_back({name, *i});
        } else if (const Color* c = std::get_if<Color>(&value)) {
            uniforms_.push_back({name, ToVector(*c)});
        } else if (const Vector4* v = std::get_if<Vector4>(&value)) {
            uniforms_.push_back({name, *v});
        } else if (const TextureProperty* t = std::get_if<TextureProperty>(&value)) {
            // The item's texture replaces only the one named "_MainTex"; the material's scale and
            // offset for it still apply.
            Texture* texture = mainTexture && name == "_MainTex" ? mainTexture : t->texture.get();
            // White leaves a colour it is multiplied with unchanged, so an empty texture slot
            // still has something valid to sample.
            if (!texture) texture = Texture2D::whiteTexture().get();
            textures_.push_back({name, texture->Bind(device)});
            // The uniform holds only a view of its name, so the built string must stay in place in
            // scratchNames_ until the draw is done. For "_MainTex", scale (2, 2) and offset (0.5,
            // 0) become "_MainTex_ST" = (2, 2, 0.5, 0).
            scratchNames_.push_back(name + "_ST");
            uniforms_.push_back({scratchNames_.back(), Vector4(t->scale, t->offset)});
        }
    }
    if (mainTexture && !material.HasProperty("_MainTex")) textures_.push_back({"_MainTex", mainTexture->Bind(device)});
}

void FrameRenderer::Submit(RenderDevice& device, Material& material, Mesh& mesh, std::uint32_t firstIndex,
                           std::uint32_t indexCount, std::span<const InstanceData> instances, Texture* mainTexture) {
    Shader& shader = *material.shader();
    DrawCall call;
    call.program = shader.Bind(device);
    // Without a usable program the draw is skipped before the mesh or any texture is bound.
    if (call.program == 0) return;
    call.mesh = mesh.Bind(device);
    call.firstIndex = firstIndex;
    call.indexCount = indexCount;
    call.state = shader.state();
    // Fills uniforms_ and textures_ before the call takes spans of them, as filling may move their
    // storage. The next Submit overwrites both, so the spans are good for this draw only.
    BuildMaterialUniforms(device, material, mainTexture);
    call.uniforms = uniforms_;
    call.textures = textures_;
    call.instances = instances;
    device.Draw(call);
}

void FrameRenderer::DrawInterface(RenderDevice& device, const ScreenDrawList& list, DeviceId target, int width,
                                  int height) {
    // An empty list leaves the device's target and viewport as they were.
    if (list.empty()) return;
    device.SetTarget(target);
    device.SetViewport(0, 0, width, height);
    // Last frame's lists, handed back by the mesh: refilled in place.
    std::vector<Vector3>& positions = interfacePositions_;
    std::vector<Vector2>& uv = interfaceUv_;
    std::vector<Color>& colors = interfaceColors_;
    std::vector<std::uint32_t>& indices = interfaceIndices_;
    positions.clear();
    uv.clear();
    colors.clear();
    indices.clear();
    for (const ScreenQuad& q : list.quads()) {
        auto base = static_cast<std::uint32_t>(positions.size());
        for (const Vector2& corner : q.corners) positions.emplace_back(corner, 0.0f);
        // Corners are expected in this order: (x, y), (xMax, y), (xMax, yMax), (x, yMax).
        uv.insert(uv.end(), {{q.uv.x, q.uv.y}, {q.uv.xMax(), q.uv.y}, {q.uv.xMax(), q.uv.yMax()}, {q.uv.x, q.uv.yMax()}});
        colors.insert(colors.end(), 4, q.color);
        // Two triangles sharing the diagonal from corner 0 to corner 2. The third quad has base 8
        // and gives 8, 11, 10 and 8, 10, 9.
        indices.insert(indices.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    }
    interfaceMesh_->SwapStreams(positions, uv, colors, indices);

    // One unit is one pixel, with the origin at the bottom left and y upwards.
    Matrix4 projection = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    // Replaces the camera's uniforms, which DrawCamera sets afresh for its own drawing.
    frameUniforms_.assign({{"u_ViewProjection", projection}, {"u_Time", Vector4(Time::time())}});
    InstanceData one;
    std::span<const ScreenQuad> quads = list.quads();
    for (std::size_t i = 0; i < quads.size();) {
        // Only neighbours in the list are merged, so overlapping quads keep their order. Each quad
        // owns six indices: quads 2 to 4 start at index 12 and take 18.
        std::size_t j = i + 1;
        while (j < quads.size() && quads[j].texture == quads[i].texture && quads[j].material == quads[i].material) ++j;
        Material& material = quads[i].material ? *quads[i].material : *interfaceMaterial_;
        // A quad without a texture keeps the material's own "_MainTex" (white by default).
        Submit(device, material, *interfaceMesh_, static_cast<std::uint32_t>(i * 6),
               static_cast<std::uint32_t>((j - i) * 6), {&one, 1}, quads[i].texture);
        i = j;
    }
}

} // namespace engine
