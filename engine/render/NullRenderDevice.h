#pragma once
// NullRenderDevice: a render device that draws nothing but counts and
// records every call, for unit tests that need no pixels. Ids are handed out
// in order; read-back fails.
#include <cstdint>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

class NullRenderDevice final : public RenderDevice {
public:
    /// What one draw call drew.
    struct DrawRecord {
        DeviceId program = 0;
        DeviceId mesh = 0;
        DeviceId target = 0;
        std::uint32_t indexCount = 0;
        std::uint32_t instanceCount = 0;
        RenderState state;
    };

    bool drawsPixels() const override { return false; }
    std::string_view shaderPrelude() const override { return "#version 330 core\n"; }

    DeviceId CreateTexture(int width, int height, FilterMode filter, WrapMode wrap) override;
    void SetTextureSampling(DeviceId, FilterMode, WrapMode) override {}
    void DestroyTexture(DeviceId texture) override;
    DeviceId CreateMesh() override { return NextId(); }
    void DestroyMesh(DeviceId) override {}
    DeviceId CreateProgram(const std::string&, const std::string&, std::string&) override { return NextId(); }
    void DestroyProgram(DeviceId) override {}
    DeviceId CreateTarget(DeviceId, int, int) override { return NextId(); }
    void DestroyTarget(DeviceId) override {}
    void SetTarget(DeviceId target) override { target_ = target; }
    void SetViewport(int, int, int, int) override {}
    void Clear(bool, const Color&, bool) override { ++clears_; }
    bool ReadPixels(DeviceId, int, int, int, int, std::span<std::uint8_t>) override { return false; }
    void BlitToScreen(DeviceId, int, int, int, int) override {}

    /// Also forgets the previous frame's records.
    void BeginFrame() override {
        RenderDevice::BeginFrame();
        ClearRecords();
    }

    /// Draw calls since the last BeginFrame or ClearRecords, oldest first.
    const std::vector<DrawRecord>& draws() const { return draws_; }
    int clears() const { return clears_; }
    /// Textures created and not yet destroyed.
    int liveTextures() const { return liveTextures_; }
    void ClearRecords() {
        draws_.clear();
        clears_ = 0;
    }

protected:
    void DoUploadTexture(DeviceId, int, int, int, int, std::span<const std::uint8_t>) override {}
    void DoUploadMesh(DeviceId, std::span<const DeviceVertex>, std::span<const std::uint32_t>) override {}
    void DoDraw(const DrawCall& call) override;

private:
    DeviceId NextId() { return ++lastId_; }
    DeviceId lastId_ = 0;
    DeviceId target_ = 0;
    std::vector<DrawRecord> draws_;
    int clears_ = 0;
    int liveTextures_ = 0;
};

} // namespace engine
