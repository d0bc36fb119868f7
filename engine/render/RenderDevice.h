#pragma once
// RenderDevice: what the renderer asks of the graphics API — textures,
// meshes, shader programs, render targets, clears, instanced draws and
// read-back. GlRenderDevice does it with OpenGL; NullRenderDevice only counts
// (unit tests need no pixels). Both count calls, triangles and uploaded
// texels the same way (stats()).
//
// One device is active at a time (RenderDevice::active()); it is the one
// textures, meshes and shaders upload to. Resources remember which device
// made them (serial()), so a resource made on a device that is gone is simply
// made again on the active one. With no device installed the active device is
// a process-wide null device. Main thread only.
//
// Usual order per frame: BeginFrame -> SetTarget/SetViewport/Clear ->
// Draw... -> BlitToScreen (window devices) -> stats().
#include <cstdint>
#include <span>
#include <string>

#include "engine/render/DrawCall.h"
#include "engine/render/RenderStats.h"
#include "engine/render/TextureSampling.h"

namespace engine {

class RenderDevice {
public:
    RenderDevice();
    /// Stops being the active device when it was.
    virtual ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    /// The device resources upload to; never null.
    static RenderDevice& active();
    /// Makes `device` active; nullptr goes back to the process-wide null device.
    static void SetActive(RenderDevice* device);

    /// Unique for every device made in this process.
    std::uint64_t serial() const { return serial_; }
    /// False for the null device (nothing is drawn, read-back fails).
    virtual bool drawsPixels() const = 0;
    /// First lines of every shader stage ("#version 330 core", ...).
    virtual std::string_view shaderPrelude() const = 0;

    // Textures: 8-bit RGBA, rows bottom-up. Sides in pixels, >= 1.
    virtual DeviceId CreateTexture(int width, int height, FilterMode filter, WrapMode wrap) = 0;
    virtual void SetTextureSampling(DeviceId texture, FilterMode filter, WrapMode wrap) = 0;
    /// Sends the `width` x `height` block at (x, y); `rgba` holds exactly
    /// width * height * 4 bytes. Counts the block's texels.
    void UploadTexture(DeviceId texture, int x, int y, int width, int height, std::span<const std::uint8_t> rgba);
    virtual void DestroyTexture(DeviceId texture) = 0;

    // Meshes: one vertex buffer and one index buffer (uint32 triangles).
    virtual DeviceId CreateMesh() = 0;
    /// Replaces the mesh's buffers.
    void UploadMesh(DeviceId mesh, std::span<const DeviceVertex> vertices, std::span<const std::uint32_t> indices);
    virtual void DestroyMesh(DeviceId mesh) = 0;

    /// Compiles and links a program from full stage sources (prelude
    /// included). Returns 0 and fills `error` with the compiler's log on failure.
    virtual DeviceId CreateProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                   std::string& error) = 0;
    virtual void DestroyProgram(DeviceId program) = 0;

    /// A framebuffer drawing into `colorTexture` (width x height) with its
    /// own depth buffer.
    virtual DeviceId CreateTarget(DeviceId colorTexture, int width, int height) = 0;
    virtual void DestroyTarget(DeviceId target) = 0;

    /// Draws into `target` from now on; 0 is the window (or the offscreen
    /// surface in headless runs).
    virtual void SetTarget(DeviceId target) = 0;
    /// Pixels, origin bottom-left of the current target.
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    /// Clears the viewport's colour (to `color`) and/or depth.
    virtual void Clear(bool clearColor, const Color& color, bool clearDepth) = 0;
    /// One instanced draw; counted in stats().
    void Draw(const DrawCall& call);
    /// Copies a block of `target` (0: the window) into `rgba` (width * height
    /// * 4 bytes, rows bottom-up). False when the device has no pixels.
    virtual bool ReadPixels(DeviceId target, int x, int y, int width, int height, std::span<std::uint8_t> rgba) = 0;
    /// Copies all of `target` (width x height) onto the window's surface
    /// (screenWidth x screenHeight), stretched to fit.
    virtual void BlitToScreen(DeviceId target, int width, int height, int screenWidth, int screenHeight) = 0;

    /// Counts since the last BeginFrame.
    const RenderStats& stats() const { return stats_; }
    /// Starts a frame: the counts go back to zero.
    virtual void BeginFrame() { stats_ = {}; }

protected:
    virtual void DoUploadTexture(DeviceId texture, int x, int y, int width, int height,
                                 std::span<const std::uint8_t> rgba) = 0;
    virtual void DoUploadMesh(DeviceId mesh, std::span<const DeviceVertex> vertices,
                              std::span<const std::uint32_t> indices) = 0;
    virtual void DoDraw(const DrawCall& call) = 0;

private:
    std::uint64_t serial_;
    RenderStats stats_;
};

} // namespace engine
