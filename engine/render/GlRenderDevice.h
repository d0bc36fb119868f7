#pragma once
// GlRenderDevice: the render device over OpenGL 3.3 core (through libepoxy;
// OpenGL ES 3.0 in the browser, see GlApi.h),
// using only what OpenGL ES 3.0 also has. Needs the context of a
// RenderWindow current on the calling (main) thread for its whole life.
#include <memory>

#include "engine/render/RenderDevice.h"

namespace engine {

class GlRenderDevice final : public RenderDevice {
public:
    GlRenderDevice();
    ~GlRenderDevice() override;

    bool drawsPixels() const override { return true; }
    std::string_view shaderPrelude() const override;

    DeviceId CreateTexture(int width, int height, FilterMode filter, WrapMode wrap) override;
    void SetTextureSampling(DeviceId texture, FilterMode filter, WrapMode wrap) override;
    void DestroyTexture(DeviceId texture) override;
    DeviceId CreateMesh() override;
    void DestroyMesh(DeviceId mesh) override;
    DeviceId CreateProgram(const std::string& vertexSource, const std::string& fragmentSource,
                           std::string& error) override;
    void DestroyProgram(DeviceId program) override;
    DeviceId CreateTarget(DeviceId colorTexture, int width, int height) override;
    void DestroyTarget(DeviceId target) override;
    void SetTarget(DeviceId target) override;
    void SetViewport(int x, int y, int width, int height) override;
    void Clear(bool clearColor, const Color& color, bool clearDepth) override;
    bool ReadPixels(DeviceId target, int x, int y, int width, int height, std::span<std::uint8_t> rgba) override;
    void BlitToScreen(DeviceId target, int width, int height, int screenWidth, int screenHeight) override;

protected:
    void DoUploadTexture(DeviceId texture, int x, int y, int width, int height,
                         std::span<const std::uint8_t> rgba) override;
    void DoUploadMesh(DeviceId mesh, std::span<const DeviceVertex> vertices,
                      std::span<const std::uint32_t> indices) override;
    void DoDraw(const DrawCall& call) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace engine
