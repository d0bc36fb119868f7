#pragma once
// FrameRenderer: the render system's drawing work — one camera's pass
// (clear, sky, visible renderers and particles grouped into instanced calls)
// and the interface's screen quads. It keeps its buffers from frame to
// frame so drawing allocates nothing once warmed up, and each particle
// system's batch so still particles are not rebuilt every frame.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawCall.h"
#include "engine/render/ParticleBatch.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class ParticleSystem;
class RenderDevice;
class RenderSystem;
class ScreenDrawList;
class Texture;

class FrameRenderer {
public:
    FrameRenderer();
    ~FrameRenderer();

    /// Draws `camera` into `target`: clears as the camera says when `clear`,
    /// then every renderer and particle system of `registry` whose layer is
    /// in `layerMask`. `viewportScale` (0..1] shrinks the camera's pixel
    /// rectangle for a target smaller than the screen.
    void DrawCamera(RenderDevice& device, const RenderSystem& registry, Camera& camera, DeviceId target,
                    int layerMask, bool clear, float viewportScale = 1.0f);
    /// Draws `list` over `target` (width x height pixels).
    void DrawInterface(RenderDevice& device, const ScreenDrawList& list, DeviceId target, int width, int height);

private:
    struct Item {
        Material* material = nullptr;
        Mesh* mesh = nullptr;
        int subMesh = 0;
        Texture* texture = nullptr;  // replaces the material's "_MainTex" (packed particle sprites)
        int queue = 0;
        float distance = 0.0f;       // from the camera, for back-to-front order
        std::uint32_t first = 0;     // into instances_
        std::uint32_t count = 0;
        std::uint32_t order = 0;     // position when added: the last sort key
    };

    void SetFrameUniforms(const Camera& camera);
    void ClearAndSky(RenderDevice& device, const Camera& camera);
    void CollectRenderers(const RenderSystem& registry, int layerMask);
    void CollectParticles(const RenderSystem& registry, int layerMask);
    void AddItem(Material* material, Mesh* mesh, int subMesh, float distance, std::uint32_t first,
                 Texture* texture = nullptr);
    void SortItems();
    void SubmitItems(RenderDevice& device);
    /// Draws instances [first, first + count) of sorted_ with one material and mesh range.
    void Submit(RenderDevice& device, Material& material, Mesh& mesh, std::uint32_t firstIndex,
                std::uint32_t indexCount, std::span<const InstanceData> instances, Texture* mainTexture = nullptr);
    void BuildMaterialUniforms(RenderDevice& device, const Material& material, Texture* mainTexture);

    struct CachedBatch {
        ParticleBatch batch;
        std::uint64_t usedInFrame = 0;
    };

    std::vector<Item> items_;
    std::vector<InstanceData> instances_;
    std::vector<InstanceData> sorted_; // runs of several items, made contiguous
    std::vector<UniformValue> frameUniforms_;
    std::vector<UniformValue> uniforms_;
    std::vector<TextureBinding> textures_;
    std::deque<std::string> scratchNames_; // stable while uniforms_ points into it
    std::unordered_map<std::uint64_t, CachedBatch> batches_; // by particle system instance id
    Vector3 cameraPosition_{0.0f};
    Quaternion cameraRotation_{1, 0, 0, 0};

    std::shared_ptr<Mesh> particleQuad_;
    std::shared_ptr<Mesh> skyQuad_;
    std::shared_ptr<Mesh> interfaceMesh_;
    // The interface mesh's lists of the frame before, refilled each frame.
    std::vector<Vector3> interfacePositions_;
    std::vector<Vector2> interfaceUv_;
    std::vector<Color> interfaceColors_;
    std::vector<std::uint32_t> interfaceIndices_;
    std::shared_ptr<Material> particleMaterial_;
    std::shared_ptr<Material> interfaceMaterial_;
};

} // namespace engine
