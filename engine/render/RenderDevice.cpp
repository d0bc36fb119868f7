/*
 * Keeps the process-wide active device, and wraps uploads and draws so that the counting is done
 * here, before the device's own Do method runs.
 */
#include "engine/render/RenderDevice.h"

#include <cassert>

#include "engine/render/NullRenderDevice.h"

namespace engine {
namespace {
// Counting starts at 1, so no device gets serial 0.
std::uint64_t gNextSerial = 1;
RenderDevice* gActive = nullptr;

// Never freed: resources held in statics may still ask for it at exit.
RenderDevice& FallbackDevice() {
    static RenderDevice* fallback = new NullRenderDevice();
    return *fallback;
}
} // namespace

RenderDevice::RenderDevice() : serial_(gNextSerial++) {}

RenderDevice::~RenderDevice() {
    // Destroying a device that has already been replaced must leave its replacement active.
    if (gActive == this) gActive = nullptr;
}

RenderDevice& RenderDevice::active() { return gActive ? *gActive : FallbackDevice(); }

void RenderDevice::SetActive(RenderDevice* device) { gActive = device; }

void RenderDevice::UploadTexture(DeviceId texture, int x, int y, int width, int height,
                                 std::span<const std::uint8_t> rgba) {
    assert(rgba.size() == static_cast<std::size_t>(width) * height * 4);
    stats_.uploadedPixels += static_cast<std::uint64_t>(width) * height;
    ++stats_.textureUploads;
    DoUploadTexture(texture, x, y, width, height, rgba);
}

void RenderDevice::UploadMesh(DeviceId mesh, std::span<const DeviceVertex> vertices,
                              std::span<const std::uint32_t> indices) {
    ++stats_.meshUploads;
    DoUploadMesh(mesh, vertices, indices);
}

void RenderDevice::Draw(const DrawCall& call) {
    assert(!call.instances.empty());
    // Builds with NDEBUG drop the assert, so an empty call is also turned away here, before it is
    // counted.
    if (call.indexCount == 0 || call.instances.empty()) return;
    ++stats_.drawCalls;
    stats_.instances += call.instances.size();
    // Six indices drawn with 10 instances add 6 / 3 * 10 = 20 triangles.
    stats_.triangles += static_cast<std::uint64_t>(call.indexCount / 3) * call.instances.size();
    DoDraw(call);
}

} // namespace engine
